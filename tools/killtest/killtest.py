#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of a session of settings writes, then checks
that the store survived: SQLite's integrity check passes, every journaled write is in the store
(the last one per key, or the one write the store may hold past the journal), no value torn, and
the game starts again on the same data and reports the same values.

  tools/killtest/killtest.py --voxa build/debug/voxa [--kills N] [--seed S]

Exit status 0 when every kill passed, 1 on the first failure (its iteration, seed and key)."""

import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SESSION = ROOT / "scripts/play/kill-session.script"
TYPES = {"int": 0, "float": 1, "string": 2}


def as_float32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            out.append({"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def typed(type_name, text):
    if type_name == "int":
        return int(text)
    if type_name == "float":
        return as_float32(text)
    return text


def read_journal(path):
    """The journal's writes in order, as (key, type, value); a last line without its line break
    (the write call cut short) would be a fault of the journal, so it is reported as such."""
    if not path.exists():
        return [], None
    data = path.read_bytes().decode("utf-8")
    writes = []
    lines = data.split("\n")
    if lines[-1] != "":
        return writes, "journal ends in a partial line: %r" % lines[-1]
    for line in lines[:-1]:
        key, type_name, value = line.split("\t")
        writes.append((unescape(key), type_name, typed(type_name, unescape(value))))
    return writes, None


def read_store(db_dir):
    """Integrity check and rows of a copy of the store (its log with it), as SQLite recovers it
    on opening; the original is left as the kill left it for the restart."""
    rows, integrity = {}, None
    with tempfile.TemporaryDirectory(prefix="killtest-copy-") as copy:
        for suffix in ("", "-wal", "-shm"):
            source = db_dir / ("settings.db" + suffix)
            if source.exists():
                shutil.copy2(source, Path(copy) / source.name)
        file = Path(copy) / "settings.db"
        if not file.exists():
            return "ok", rows  # killed before the store was created: nothing written, nothing lost
        connection = sqlite3.connect(file)
        try:
            integrity = connection.execute("PRAGMA integrity_check").fetchone()[0]
            for key, type_code, value in connection.execute("SELECT key, type, value FROM settings"):
                rows[key] = (type_code, value)
        except sqlite3.Error as e:
            integrity = "error: %s" % e
        finally:
            connection.close()
    return integrity, rows


def same_value(type_name, expected, type_code, actual):
    if TYPES[type_name] != type_code:
        return False
    if type_name == "float":
        return as_float32(actual) == expected
    return actual == expected


def check_store(writes, rows):
    """The first key whose store value is neither its last journaled value nor the one write
    after the journal's end, with why; None when all agree."""
    last = {}
    for key, type_name, value in writes:
        last[key] = (type_name, value)
    for key, (type_name, value) in last.items():
        if key not in rows:
            return key, "journaled %s %r, missing from the store" % (type_name, value)
        type_code, actual = rows[key]
        if same_value(type_name, value, type_code, actual):
            continue
        # The store may hold one commit the journal did not get to; only the last key stored can
        # differ then, and only for one key, which the caller counts.
        return key, "journaled %s %r, store holds type %d %r" % (type_name, value, type_code, actual)
    return None


def restart_state(voxa, data_dir, journal):
    result = subprocess.run(
        [str(voxa), "--headless", "--frames", "5", "--data-dir", str(data_dir),
         "--trace-writes", str(journal), "--state"],
        cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=120)
    out = result.stdout.decode("utf-8", "replace")
    start = out.find("\n{") + 1 if not out.startswith("{") else 0
    try:
        state = json.JSONDecoder().raw_decode(out, start)[0] if "{" in out else None
    except json.JSONDecodeError:
        state = None
    return result.returncode, state


def one_kill(args, iteration, seed, scratch):
    rng = random.Random(seed)
    moment = rng.uniform(0.0, args.length * 0.9)  # the session runs a little faster or slower each time
    data_dir = scratch / ("kill-%03d" % iteration)
    data_dir.mkdir()
    journal = data_dir / "writes.journal"
    process = subprocess.Popen(
        [str(args.voxa), "--headless", "--mode", "level", "--level", "1", "--autoplay",
         "--seed", str(seed), "--data-dir", str(data_dir), "--trace-writes", str(journal),
         "--script", str(SESSION)],
        cwd=ROOT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(moment)
    finished_first = process.poll() is not None
    if not finished_first:
        process.send_signal(signal.SIGKILL)
    process.wait()

    outcome = {"iteration": iteration, "seed": seed, "moment": moment, "killed": not finished_first}
    writes, problem = read_journal(journal)
    outcome["journaled"] = len(writes)
    if problem:
        return outcome, ("journal", problem)
    integrity, rows = read_store(data_dir)
    if integrity != "ok":
        return outcome, ("integrity", integrity)
    mismatch = check_store(writes, rows)
    # One key may legitimately be ahead of the journal: the commit that returned just before the
    # kill, whose line was not yet written. Its value must still be whole and of the key's type.
    if mismatch:
        key = mismatch[0]
        others = [(k, t, v) for k, t, v in writes if k != key]
        if check_store(others, rows) is None and rows.get(key, (None,))[0] == TYPES[
                [t for k, t, _ in writes if k == key][-1]]:
            outcome["ahead"] = key
        else:
            return outcome, mismatch

    stored = dict(rows)
    restart_journal = data_dir / "restart.journal"
    code, state = restart_state(args.voxa, data_dir, restart_journal)
    if code != 0 or state is None:
        return outcome, ("restart", "exit status %d, state %s" % (code, "read" if state else "missing"))
    rewritten = {k for k, _, _ in read_journal(restart_journal)[0]}
    settings = state.get("settings", {})
    for key, (type_code, value) in stored.items():
        if key in rewritten:
            continue  # the game itself changed it on starting
        entry = settings.get(key)
        if entry is None:
            return outcome, (key, "stored, missing from the restarted game's state")
        type_name = entry["type"]
        if not same_value(type_name, typed(type_name, entry["value"]) if type_name != "float"
                          else as_float32(entry["value"]), type_code, value):
            return outcome, (key, "stored %r, restarted game reports %s %r"
                             % (value, type_name, entry["value"]))
    outcome["keys"] = len(stored)
    return outcome, None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--voxa", type=Path, default=ROOT / "build/debug/voxa")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--seed", type=int, default=None, help="seed of the kill moments")
    parser.add_argument("--length", type=float, default=None,
                        help="seconds of the session to spread the kills over (default: measured)")
    parser.add_argument("--keep", action="store_true", help="keep the data folders")
    args = parser.parse_args()
    args.voxa = args.voxa.resolve()
    master = args.seed if args.seed is not None else random.SystemRandom().randrange(2**31)
    print("killtest: %d kills, seed %d" % (args.kills, master))

    scratch = Path(tempfile.mkdtemp(prefix="killtest-"))
    started = time.monotonic()
    try:
        if args.length is None:
            begin = time.monotonic()
            measure = scratch / "measure"
            measure.mkdir()
            subprocess.run(
                [str(args.voxa), "--headless", "--mode", "level", "--level", "1", "--autoplay",
                 "--data-dir", str(measure), "--script", str(SESSION)],
                cwd=ROOT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                timeout=600)
            args.length = time.monotonic() - begin
        print("session: %.2f s of real time" % args.length)
        rng = random.Random(master)
        results = []
        print("%5s %11s %8s %7s %10s %5s  %s" % ("kill", "seed", "moment", "killed", "journaled",
                                               "keys", "note"))
        for iteration in range(1, args.kills + 1):
            seed = rng.randrange(2**31)
            outcome, failure = one_kill(args, iteration, seed, scratch)
            results.append(outcome)
            note = "store ahead of journal: %s" % outcome["ahead"] if "ahead" in outcome else ""
            print("%5d %11d %7.2fs %7s %10d %5s  %s" % (
                iteration, seed, outcome["moment"], "yes" if outcome["killed"] else "no",
                outcome["journaled"], outcome.get("keys", "-"), note), flush=True)
            if failure:
                print("FAILED at kill %d (seed %d, moment %.3f s): key '%s': %s" % (
                    iteration, seed, outcome["moment"], failure[0], failure[1]))
                args.keep = True
                print("data kept in %s" % scratch)
                return 1
        killed = sum(1 for r in results if r["killed"])
        print("summary: %d runs, %d killed mid-session, %d journaled writes checked, "
              "%d with the store one write ahead, 0 failures, %.1f s" % (
                  len(results), killed, sum(r["journaled"] for r in results),
                  sum(1 for r in results if "ahead" in r), time.monotonic() - started))
        return 0
    finally:
        if not args.keep:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
