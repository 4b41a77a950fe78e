#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora from the tree: the bundled scenes and templates (whole
when small, and each root object with its file's assets, so large scenes give small seeds)
and the test scripts. Usage: seeds.py SOURCE_DIR OUT_DIR"""
import json
import pathlib
import sys

MAX_SEED = 64 * 1024

src, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
scenes, scripts = out / "scenes", out / "scripts"
for d in (scenes, scripts):
    d.mkdir(parents=True, exist_ok=True)


def put(folder, name, text):
    if len(text.encode()) <= MAX_SEED:
        (folder / name).write_text(text)


scene_files = sorted((src / "content").glob("*/*.json")) + sorted((src / "tests/app/content").glob("*/*/*.json"))
for f in scene_files:
    tag = "-".join(f.relative_to(src).with_suffix("").parts)
    text = f.read_text()
    put(scenes, tag + ".json", text)
    try:
        doc = json.loads(text)
    except ValueError:
        continue
    for i, obj in enumerate(doc.get("objects", []) if isinstance(doc, dict) else []):
        put(scenes, f"{tag}-{i}.json", json.dumps({"assets": doc.get("assets", []), "objects": [obj]}))

for f in sorted((src / "tests/app").glob("*/*.json")):
    if f.parent.name in ("scripts", "campaign"):
        put(scripts, f.parent.name + "-" + f.name, f.read_text())
