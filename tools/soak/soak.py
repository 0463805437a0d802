#!/usr/bin/env python3
"""Soak: an endless run played by the bot for a long time, then judged from its frame report.

    tools/soak/soak.py --voxa build/release/voxa [--minutes 60] [--window] [--keep DIR]

Headless, the run steps a fixed 1/60 s a frame as fast as the machine goes; with --window it runs
in a window at real speed (SDL's offscreen driver when there is no display). Each minute of the
run gives one line of the report: frame time and its logic and physics part (median and 99th
percentile), resident memory, the spawn pools, and in the window the live GL objects (textures,
buffers, vertex arrays, programs). The run passes when, after its first minute, resident memory
stays within 5%, no pool and no kind of GL object keeps growing, the game never stands still for
three minutes, and nothing was logged as an error; it also prints the warnings. Exit status 0 on a pass, 1 on a failed check, 2 when the run itself
failed."""

import argparse
import json
import os
import subprocess
import sys
import tempfile

FRAMES_PER_MINUTE = 3600
MEMORY_BAND = 0.05
POOL_GROWTH = 1.10  # the second half's largest pool may exceed the first half's by this factor
POOL_SLACK = 5
STILL_MINUTES = 3  # a bot at play breaks and builds floors every minute


def run(args, report, data_dir):
    frames = args.minutes * FRAMES_PER_MINUTE
    command = [args.voxa, "--mode", "infinite", "--autoplay", "--seed", str(args.seed),
               "--frames", str(frames), "--frame-report", report, "--report-every", "60",
               "--data-dir", data_dir, "--state"]
    env = dict(os.environ)
    if args.window:
        env.setdefault("SDL_VIDEODRIVER", "offscreen" if not env.get("DISPLAY") else "x11")
    else:
        command.insert(1, "--headless")
    done = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True, check=False)
    if done.returncode != 0:
        print(f"soak: voxa stopped with status {done.returncode}", file=sys.stderr)
        return None
    try:
        return json.loads(done.stdout)
    except json.JSONDecodeError:
        print("soak: voxa printed no state report", file=sys.stderr)
        return None


def pool_sizes(line):
    return {name: p["spawned"] + p["waiting"] for name, p in line["pools"].items()}


GPU_KINDS = ("textures", "buffers", "vertexArrays", "programs")


def gpu_counts(line):
    """The live GL objects of a report line by kind; none in a headless run."""
    gpu = line.get("gpu") or {}
    return {kind: gpu.get(kind, 0) for kind in GPU_KINDS}


def gpu_cell(line):
    gpu = line.get("gpu") or {}
    counts = gpu_counts(line)
    return (f'{counts["textures"]} ({gpu.get("textureMB", 0):.1f} MB) / {counts["buffers"]} / '
            f'{counts["vertexArrays"]} / {counts["programs"]}')


def table(lines):
    pools = sorted({name for line in lines for name in line["pools"]})
    head = ["minute", "frames", "frame ms (med/p99)", "logic+physics ms (med/p99)", "RSS MB",
            "GL textures / buffers / vertex arrays / programs"]
    print(" | ".join(head + pools))
    for line in lines:
        sizes = pool_sizes(line)
        cells = [str(line["interval"] + 1), str(line["frames"]),
                 f'{line["frameMs"]["median"]:.3f} / {line["frameMs"]["p99"]:.3f}',
                 f'{line["logicAndPhysicsMs"]["median"]:.3f} / '
                 f'{line["logicAndPhysicsMs"]["p99"]:.3f}',
                 f'{line["residentMB"]:.1f}', gpu_cell(line)] + [str(sizes.get(p, 0)) for p in pools]
        print(" | ".join(cells))


def standing_still(lines):
    """The first and last minute of the first stretch of STILL_MINUTES or more in which the pools'
    counts did not change at all, or None. A memory figure of a game that stopped playing proves
    nothing."""
    start = 0
    for i in range(1, len(lines) + 1):
        if i < len(lines) and lines[i]["pools"] == lines[i - 1]["pools"]:
            continue
        if i - start >= STILL_MINUTES:
            return (lines[start]["interval"] + 1, lines[i - 1]["interval"] + 1)
        start = i
    return None


def judge(lines, state):
    """The failed checks, each as a sentence; none on a pass."""
    failures = []
    settled = lines[1:] if len(lines) > 1 else lines
    memory = [line["residentMB"] for line in settled]
    if memory and (max(memory) - min(memory)) > MEMORY_BAND * min(memory):
        failures.append(f"resident memory moved from {min(memory):.1f} to {max(memory):.1f} MB "
                        f"after the first minute (more than {MEMORY_BAND:.0%})")
    # The pools fill up while the run meets every kind of floor; past a warm-up quarter of the
    # run they hold what they need, and the second half of the rest must not outgrow the first.
    warm = lines[max(1, len(lines) // 4):]
    half = len(warm) // 2
    if half >= 1:
        first, second = warm[:half], warm[half:]
        for name in sorted(pool_sizes(lines[-1])):
            early = max(pool_sizes(line).get(name, 0) for line in first)
            late = max(pool_sizes(line).get(name, 0) for line in second)
            if late > early * POOL_GROWTH + POOL_SLACK:
                failures.append(f"the pool {name} grew from {early} to {late} objects")
        # GL objects follow what is shown; like the pools they settle once every kind of floor,
        # screen and background has been seen.
        for kind in GPU_KINDS:
            early = max(gpu_counts(line)[kind] for line in first)
            late = max(gpu_counts(line)[kind] for line in second)
            if late > early * POOL_GROWTH + POOL_SLACK:
                failures.append(f"the live GL {kind} grew from {early} to {late}")
    still = standing_still(lines)
    if still:
        failures.append(f"the game stood still from minute {still[0]} to {still[1]}: the pools "
                        "did not change, so nothing was built or broken")
    errors = lines[-1]["errors"] if lines else 0
    if errors:
        texts = [p["text"] for p in state.get("problems", []) if p["level"] in ("error", "critical")]
        failures.append(f"{errors} errors logged, the first: {texts[:3]}")
    if state.get("game", {}).get("state") not in ("Playing", "Pause", "End"):
        failures.append(f"the run ended outside a game: {state.get('game')}")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--voxa", required=True)
    parser.add_argument("--minutes", type=int, default=60)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--window", action="store_true")
    parser.add_argument("--keep", help="keep the frame report in this folder")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="voxa-soak-") as scratch:
        folder = args.keep or scratch
        os.makedirs(folder, exist_ok=True)
        report = os.path.join(folder, "window.jsonl" if args.window else "headless.jsonl")
        state = run(args, report, os.path.join(scratch, "data"))
        if state is None:
            return 2
        with open(report, encoding="utf-8") as f:
            lines = [json.loads(text) for text in f if text.strip()]
    if not lines:
        print("soak: the frame report is empty", file=sys.stderr)
        return 2
    kind = "in the window at real speed" if args.window else "headless"
    print(f"Soak: {args.minutes} minutes of an endless run {kind}, seed {args.seed}; "
          f"score {state['game'].get('endlessScore')}, warnings {lines[-1]['warnings']}")
    table(lines)
    failures = judge(lines, state)
    for failure in failures:
        print(f"FAILED: {failure}")
    if not failures:
        print("PASSED: memory flat, pools and GL objects bounded, the game kept playing, "
              "no error logged")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
