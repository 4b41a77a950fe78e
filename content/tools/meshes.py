"""Mesh files the art kit needs where no primitive will do, written to
content/meshes/<name>.json (triangles counter-clockwise seen from outside)."""

import json
import math
import os


def torus(major=1.0, minor=0.12, segments=20, sides=6):
    """A ring lying in the XZ plane, centred, outer radius major + minor."""
    pos, idx = [], []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        for j in range(sides):
            b = 2 * math.pi * j / sides
            r = major + minor * math.cos(b)
            pos += [round(r * math.cos(a), 4), round(minor * math.sin(b), 4), round(r * math.sin(a), 4)]
    for i in range(segments):
        for j in range(sides):
            a, b = i * sides + j, ((i + 1) % segments) * sides + j
            c, d = ((i + 1) % segments) * sides + (j + 1) % sides, i * sides + (j + 1) % sides
            idx += [a, d, c, a, c, b]
    return {"positions": pos, "indices": idx}


def arch(width=4.0, height=4.0, thickness=0.6, depth=0.8, segments=10):
    """A round-topped arch standing on the ground in the XY plane, open below (a gate or portal)."""
    pos, idx = [], []
    r_out = width / 2 + thickness
    r_in = width / 2
    leg = height - r_in
    ring = []
    for i in range(segments + 1):
        a = math.pi * i / segments
        ring.append((math.cos(a), math.sin(a)))
    # Outer and inner outlines, from the right foot over the top to the left foot.
    outline_out = [(r_out, 0)] + [(r_out * c, leg + r_out * s) for c, s in ring] + [(-r_out, 0)]
    outline_in = [(r_in, 0)] + [(r_in * c, leg + r_in * s) for c, s in ring] + [(-r_in, 0)]
    n = len(outline_out)
    for z in (-depth / 2, depth / 2):
        for (x, y) in outline_out + outline_in:
            pos += [round(x, 4), round(y, 4), z]
    F, B = 0, 2 * n  # front (z-) and back (z+) blocks: outer then inner

    def q(a, b, c, d):
        idx.extend([a, b, c, a, c, d])

    for i in range(n - 1):
        q(F + i, F + n + i, F + n + i + 1, F + i + 1)          # front face (seen from -z)
        q(B + i + 1, B + n + i + 1, B + n + i, B + i)          # back face
        q(F + i + 1, B + i + 1, B + i, F + i)                  # outer rim
        q(F + n + i, B + n + i, B + n + i + 1, F + n + i + 1)  # inner rim
    return {"positions": pos, "indices": idx}


def write_all(content):
    d = os.path.join(content, "meshes")
    os.makedirs(d, exist_ok=True)
    for name, mesh in (("ring", torus()), ("arch", arch())):
        with open(os.path.join(d, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(mesh, f, separators=(",", ":"))
            f.write("\n")


MESH_ASSETS = [{"type": "Mesh", "name": "ring", "file": "meshes/ring.json"},
               {"type": "Mesh", "name": "arch", "file": "meshes/arch.json"}]
