#!/usr/bin/env python3
"""Writes the user interface: one template per screen under
assets/VOXA/Prefabs/UIPrefabs/Screens/, and "UIPrefabs/UI", which places them in drawing order
(later screens are drawn over earlier ones). Each screen is built by the module of its name in
screens/ from the pieces in uikit.py.

    tools/ui_gen/ui_gen.py [ASSETS_DIR]          write the files
    tools/ui_gen/ui_gen.py --check [ASSETS_DIR]  fail if a committed file is not what it writes"""

import importlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from uikit import node, include  # noqa: E402

# Drawing order of the screens under the root. Sub-templates that a screen includes (a panel in a
# file of its own) are listed in PARTS and written the same way, but not placed at the root.
SCREENS = ["MainUI", "LevelUI", "FailUI", "InfinFailUI", "WinUI", "PauseUI", "VideoStartUI",
           "SignInUI", "SkinUI", "RankUI", "SettingUI", "HelpUI", "FeedbackUI"]
PARTS = ["RoundUI", "skinItem", "RankListItem", "CutScene"]

SCREEN_DIR = "VOXA/Prefabs/UIPrefabs/Screens/"
HEADER = ("// Written by tools/ui_gen/ui_gen.py from {source}; change that and run the tool "
          "again.\n")
STALE = []


def screen_path(name):
    return SCREEN_DIR + name


def root():
    return node("UI", {"sizeDelta": [1080, 2248]}, [{"type": "Canvas", "referenceHeight": 2248}],
                [include(screen_path(name)) for name in SCREENS])


def write(path, data, source, check):
    text = HEADER.format(source=source) + json.dumps(data, indent=1, ensure_ascii=False) + "\n"
    if check:
        try:
            with open(path, encoding="utf-8") as f:
                if f.read() == text:
                    return
        except OSError:
            pass
        STALE.append(path)
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    assets = args[0] if args else os.path.join(HERE, "..", "..", "assets")
    for name in SCREENS + PARTS:
        module = importlib.import_module("screens." + name)
        tree = module.build()
        if tree.get("name") != name:
            raise SystemExit(f"ui_gen: screens/{name}.py builds \"{tree.get('name')}\"")
        write(os.path.join(assets, screen_path(name) + ".prefab.json"), tree, f"tools/ui_gen/screens/{name}.py", check)
    write(os.path.join(assets, "VOXA/Prefabs/UIPrefabs/UI.prefab.json"), root(), "its list SCREENS",
          check)
    for path in STALE:
        print(f"out of date: {path}", file=sys.stderr)
    return 1 if STALE else 0


if __name__ == "__main__":
    sys.exit(main())
