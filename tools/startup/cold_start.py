#!/usr/bin/env python3
"""Cold start: voxa's start timed side by side with the bare stack it stands on.

    tools/startup/cold_start.py [--build build/release] [--runs 5]

The bare stack (voxa_bare_stack: an SDL2 window with a GL context and one frame, SDL2_ttf with
the CJK font, the OpenAL device, a SQLite store opened and written) and voxa are each started
--runs times as new processes, in a window (SDL's offscreen driver when there is no display),
each with a fresh data folder. Times are taken here, from the moment the process is started to
the moment its line arrives: "bare stack ready"; voxa's "The first frame is shown", "The logo
has played" and "The menu takes input". Peak memory is the process's maximum resident size.
Goals: voxa's first frame within 3 times the bare stack's time, its peak memory within 1.5
times the bare stack's, the menu taking input within 50 ms after the logo has played. Exit
status 1 when a goal is missed."""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

VOXA_MARKS = {"first frame": "The first frame is shown", "logo played": "The logo has played",
              "menu takes input": "The menu takes input"}


def timed_run(command, marks, env):
    """Seconds from the start to each mark's line, and the peak resident memory in MB."""
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True, bufsize=1)
    seen = {}
    for line in process.stdout:
        now = time.monotonic() - start
        for name, text in marks.items():
            if name not in seen and text in line:
                seen[name] = now
        if len(seen) == len(marks):
            break
    process.stdout.close()
    process.terminate()
    _, status, usage = os.wait4(process.pid, 0)
    missing = [name for name in marks if name not in seen]
    if missing:
        raise SystemExit(f"cold_start: {command[0]} never said: {', '.join(missing)} "
                         f"(status {status})")
    return seen, usage.ru_maxrss / 1024.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    env = dict(os.environ)
    if not env.get("DISPLAY") and not env.get("WAYLAND_DISPLAY"):
        env["SDL_VIDEODRIVER"] = "offscreen"
    env.setdefault("ALSOFT_LOGLEVEL", "0")
    bare_binary = os.path.join(args.build, "bench", "startup", "voxa_bare_stack")
    voxa = os.path.join(args.build, "voxa")
    bare_times, bare_peaks, voxa_times, voxa_peaks = [], [], {k: [] for k in VOXA_MARKS}, []
    with tempfile.TemporaryDirectory(prefix="voxa-cold-") as scratch:
        for run in range(args.runs):
            store = os.path.join(scratch, f"bare{run}.sqlite")
            seen, peak = timed_run([bare_binary, store], {"ready": "bare stack ready"}, env)
            bare_times.append(seen["ready"])
            bare_peaks.append(peak)
            data = os.path.join(scratch, f"voxa{run}")
            seen, peak = timed_run([voxa, "--data-dir", data, "--seed", "1"], VOXA_MARKS, env)
            for name, at in seen.items():
                voxa_times[name].append(at)
            voxa_peaks.append(peak)
    ms = lambda values: statistics.median(values) * 1000.0
    bare = ms(bare_times)
    first = ms(voxa_times["first frame"])
    logo = ms(voxa_times["logo played"])
    menu = ms(voxa_times["menu takes input"])
    bare_peak = statistics.median(bare_peaks)
    voxa_peak = statistics.median(voxa_peaks)
    print(f"Cold start, median of {args.runs} runs (driver: {env.get('SDL_VIDEODRIVER', 'default')})")
    print(f"  bare stack ready:          {bare:8.1f} ms, peak {bare_peak:6.1f} MB")
    print(f"  voxa first frame:          {first:8.1f} ms, peak {voxa_peak:6.1f} MB "
          f"({first / bare:.2f} x the bare stack's time, {voxa_peak / bare_peak:.2f} x its peak)")
    print(f"  voxa logo played:          {logo:8.1f} ms (the logo's own animation lasts about 1.5 s)")
    print(f"  voxa menu takes input:     {menu:8.1f} ms ({menu - logo:.1f} ms after the logo)")
    goals = [("first frame within 3 x the bare stack", first <= 3 * bare),
             ("peak memory within 1.5 x the bare stack", voxa_peak <= 1.5 * bare_peak),
             ("menu within 50 ms after the logo", menu - logo <= 50.0)]
    for name, met in goals:
        print(f"  {'met' if met else 'NOT MET'}: {name}")
    return 0 if all(met for _, met in goals) else 1


if __name__ == "__main__":
    sys.exit(main())
