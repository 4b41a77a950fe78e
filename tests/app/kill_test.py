#!/usr/bin/env python3
"""Kills `waymark play` with SIGKILL at random moments and checks, after every kill, that the
store opens whole and that the progress in it ("openlevel") never went backwards.
Usage: kill_test.py WAYMARK DATA_ROOT [KILLS] [SEED]

Each data folder takes a few kills from a fresh start, so the kills fall while progress is
still being made; a last uninterrupted run on each folder must finish the campaign."""
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

waymark, root = sys.argv[1], sys.argv[2]
kills = int(sys.argv[3]) if len(sys.argv) > 3 else 30
rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 17)
KILLS_PER_FOLDER = 5


def play(data, wait=None):
    """Runs play on the folder; with `wait`, kills it after that many seconds."""
    p = subprocess.Popen([waymark, "play", "--data-dir", data], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if wait is None:
        _, err = p.communicate(timeout=300)
        return p.returncode, err.decode()
    time.sleep(wait)
    p.send_signal(signal.SIGKILL)
    p.wait()
    return p.returncode, ""


def progress(data):
    """The stored openlevel (0 when there is none yet); fails when the store is not whole."""
    path = os.path.join(data, "prefs.sqlite")
    if not os.path.exists(path):
        return 0
    db = sqlite3.connect(path)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        if verdict != "ok":
            sys.exit(f"FAIL: {path} is damaged: {verdict}")
        row = db.execute("SELECT kind, value FROM prefs WHERE key = 'openlevel'").fetchone()
    finally:
        db.close()
    if row is None:
        return 0
    if row[0] != "int" or not isinstance(row[1], int):
        sys.exit(f"FAIL: openlevel holds {row!r}")
    return row[1]


shutil.rmtree(root, ignore_errors=True)
os.makedirs(root)
# How long a whole campaign takes here: kills fall anywhere inside it.
start = time.monotonic()
code, err = play(os.path.join(root, "timing"))
whole = time.monotonic() - start
if code != 0:
    sys.exit(f"FAIL: an uninterrupted play exited {code}:\n{err}")
final = progress(os.path.join(root, "timing"))
print(f"a whole campaign takes {whole:.3f} s and ends with openlevel {final}")

done, folders = 0, 0
while done < kills:
    data = os.path.join(root, f"run{folders}")
    folders += 1
    seen = [0]
    for _ in range(min(KILLS_PER_FOLDER, kills - done)):
        play(data, rng.uniform(0, whole))
        done += 1
        now = progress(data)
        if now < seen[-1]:
            sys.exit(f"FAIL: after kill {done}, openlevel went back from {seen[-1]} to {now} in {data}")
        seen.append(now)
    code, err = play(data)
    if code != 0 or progress(data) != final:
        sys.exit(f"FAIL: play after the kills on {data} exited {code} with openlevel {progress(data)}:\n{err}")
    print(f"{data}: openlevel after each kill {seen[1:]}, then {final} after a whole run")
print(f"ok: {done} kills, the store was whole after each and progress never went back")
