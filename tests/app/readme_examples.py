#!/usr/bin/env python3
"""The README's examples work: every scene in it passes `waymark check` (beside the bundled
templates it names) and every playthrough script in it passes on the bundled campaign.

Usage: readme_examples.py WAYMARK README CONTENT"""
import json, pathlib, re, shutil, subprocess, sys, tempfile

waymark, readme, content = sys.argv[1:4]
text = pathlib.Path(readme).read_text()

# Fenced ```json blocks and indented blocks that are whole JSON objects.
blocks = re.findall(r"```json\n(.*?)```", text, re.S)
for block in re.findall(r"(?:^    .*\n)+", text, re.M):
    blocks.append("\n".join(line[4:] for line in block.splitlines()))

scenes, scripts = [], []
for b in blocks:
    try:
        value = json.loads(b)
    except ValueError:
        continue
    if isinstance(value, dict) and "objects" in value:
        scenes.append(b)
    elif isinstance(value, dict) and ("steps" in value or "expect" in value):
        scripts.append(b)

failed = 0
with tempfile.TemporaryDirectory() as tmp:
    root = pathlib.Path(tmp)
    (root / "scenes").mkdir()
    shutil.copytree(pathlib.Path(content) / "templates", root / "templates")
    for i, s in enumerate(scenes):
        (root / "scenes" / f"ReadmeExample{i}.json").write_text(s)
    if scenes:
        r = subprocess.run([waymark, "check", str(root)], capture_output=True, text=True)
        if r.returncode != 0:
            failed += 1
            print("README scene example fails its check:\n" + r.stdout + r.stderr)
    for i, s in enumerate(scripts):
        path = root / f"script{i}.json"
        path.write_text(s)
        r = subprocess.run([waymark, "run", "--script", str(path), "--scenes", content], capture_output=True, text=True)
        if r.returncode != 0:
            failed += 1
            print(f"README script example {i} fails (exit {r.returncode}):\n{s}\n{r.stdout}{r.stderr}")
print(f"{len(scenes)} scene and {len(scripts)} script examples, {failed} failing")
sys.exit(1 if failed or not (scenes and scripts) else 0)
