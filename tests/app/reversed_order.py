#!/usr/bin/env python3
"""A level's wiring does not depend on the order its objects are stored in: the bot plays the
bundled campaign with every level's objects (and the scene's roots) stored in reverse order and
gets the same results, game times and frame counts as with the bundled order.

Usage: reversed_order.py WAYMARK CONTENT"""
import json, os, pathlib, shutil, subprocess, sys, tempfile

waymark, content = sys.argv[1:3]


def table(content_dir, data_dir):
    env = dict(os.environ, WAYMARK_CONTENT=str(content_dir))
    r = subprocess.run([waymark, "play", "--headless", "--data-dir", str(data_dir)] if "--headless" in HELP
                       else [waymark, "play", "--data-dir", str(data_dir)],
                       capture_output=True, text=True, env=env)
    rows = []
    lines = r.stdout.splitlines()
    if "level  result" not in "\n".join(lines):
        sys.exit(f"no level table (exit {r.returncode}):\n{r.stdout}{r.stderr}")
    start = next(i for i, l in enumerate(lines) if l.startswith("level  result"))
    for l in lines[start + 1:]:
        cols = l.split()
        if len(cols) >= 4:
            rows.append(cols[:4])  # level, result, game time, frames (not wall time)
    return rows


HELP = subprocess.run([waymark, "play", "--help"], capture_output=True, text=True).stdout
with tempfile.TemporaryDirectory() as tmp:
    tmp = pathlib.Path(tmp)
    reversed_content = tmp / "content"
    shutil.copytree(content, reversed_content)
    scene = reversed_content / "scenes" / "1.json"
    doc = json.loads(scene.read_text())
    for level in doc["objects"]:
        level.get("children", []).reverse()
    doc["objects"].reverse()
    scene.write_text(json.dumps(doc))
    normal = table(content, tmp / "a")
    turned = table(reversed_content, tmp / "b")
    if normal != turned:
        print("bundled order:", *normal, sep="\n  ")
        print("reversed order:", *turned, sep="\n  ")
        sys.exit(1)
    print(f"{len(normal)} levels, same results in both orders")
