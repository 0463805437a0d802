#!/usr/bin/env python3
"""What the shipped game weighs: `voxa` stripped, plus its assets (the system libraries and the
system font not counted), and what takes the space.

    tools/size/size_report.py [--voxa build/release/voxa] [--assets assets] [--goal-mb 8]

Prints the stripped binary by section and its largest symbols, the assets by folder and kind, the
assets as the zip archive a packaged build mounts, and the total against the goal. Exit status 1
when the total (binary plus archive) is over the goal."""

import argparse
import collections
import io
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

MB = 1024 * 1024


def stripped_size(voxa, scratch):
    copy = os.path.join(scratch, "voxa")
    subprocess.run(["strip", "-o", copy, voxa], check=True)
    return os.path.getsize(copy), copy


def sections(binary):
    out = subprocess.run(["size", "-A", binary], check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines()[2:]:
        parts = line.split()
        if len(parts) >= 2 and parts[1].isdigit() and int(parts[1]) > 0:
            rows.append((parts[0], int(parts[1])))
    return sorted(rows, key=lambda r: -r[1])


def owner(symbol):
    """Who a symbol's code belongs to: its outermost namespace or class, else the game's own."""
    head = symbol.split("(")[0].split("<")[0]
    for prefix in ("std::", "nlohmann::", "glm::", "CLI::", "fmt::", "spdlog::", "engine::",
                   "tweeny::", "stbi", "AndroidInvoke::", "voxa::"):
        if head.startswith(prefix) or (" " + prefix) in head:
            return prefix.rstrip(":")
    return "the game (other)"


def code_by_owner(unstripped, count=10):
    out = subprocess.run(["nm", "--size-sort", "-C", "-S", unstripped],
                         check=False, capture_output=True, text=True).stdout
    sizes = collections.Counter()
    for line in out.splitlines():
        parts = line.split(maxsplit=3)
        if len(parts) == 4 and parts[2] in "tTwWrRdDbB":
            sizes[owner(parts[3])] += int(parts[1], 16)
    return sizes.most_common(count)


def asset_files(root):
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            yield os.path.relpath(path, root), os.path.getsize(path)


def zipped_size(root):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for rel, _ in asset_files(root):
            archive.write(os.path.join(root, rel), rel)
    return len(buffer.getvalue())


def kind(rel):
    name = os.path.basename(rel)
    for suffix in (".prefab.json", ".scene.json", ".mat.json", ".anim.json", ".sprite.json"):
        if name.endswith(suffix):
            return suffix
    return os.path.splitext(name)[1] or name


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--voxa", default="build/release/voxa")
    parser.add_argument("--assets", default="assets")
    parser.add_argument("--goal-mb", type=float, default=8.0)
    args = parser.parse_args()
    if not shutil.which("strip") or not os.path.exists(args.voxa):
        print(f"size: needs binutils and a built {args.voxa}", file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory() as scratch:
        binary, copy = stripped_size(args.voxa, scratch)
        print(f"voxa stripped: {binary / MB:.2f} MB (unstripped {os.path.getsize(args.voxa) / MB:.2f} MB)")
        for name, size in sections(copy)[:6]:
            print(f"  section {name:<20} {size / MB:6.2f} MB")
    print("  code and data by owner (symbol sizes):")
    for name, size in code_by_owner(args.voxa):
        print(f"    {name:<20} {size / MB:6.2f} MB")

    by_folder = collections.Counter()
    by_kind = collections.Counter()
    total = 0
    for rel, size in asset_files(args.assets):
        parts = rel.split(os.sep)
        by_folder[os.path.join(*parts[:2]) if len(parts) > 2 else rel] += size
        by_kind[kind(rel)] += size
        total += size
    archive = zipped_size(args.assets)
    print(f"assets: {total / MB:.2f} MB as files, {archive / MB:.2f} MB as the zip archive")
    for folder, size in by_folder.most_common(8):
        print(f"  {folder:<28} {size / MB:6.2f} MB")
    print("  by kind: " + ", ".join(f"{k} {v / MB:.2f} MB" for k, v in by_kind.most_common(6)))
    shipped = binary + archive
    verdict = "within" if shipped <= args.goal_mb * MB else "OVER"
    print(f"total shipped (stripped voxa + asset archive): {shipped / MB:.2f} MB, {verdict} the "
          f"goal of {args.goal_mb:g} MB")
    return 0 if shipped <= args.goal_mb * MB else 1


if __name__ == "__main__":
    sys.exit(main())
