"""Bakes a level's static scenery into one mesh file with vertex colours.

The art kit builds scenery as objects with primitive MeshRenderers, which is
easy to write and to read; baked, a street of houses is one renderer and one
object instead of hundreds, so scene "1" stays quick to load and cheap to draw.
Only plain opaque materials bake (their colour goes into the vertices); glowing
or see-through pieces, and anything an animator, a script or a swap moves,
stay objects. Colliders stay on their objects."""

import json
import math
import os

from art_kit import RENDER, _materials, material
from scene_kit import asset

SEGMENTS = 8  # sides of baked cylinders, cones and spheres
CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# Materials that scripts change at run time stay on their own renderers.
UNBAKED_MATERIALS = {"Awning", "StallCloth"}


# ----------------------------------------------------------- primitives
def _box():
    faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 1, 0), (0, 0, -1)),
             ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (0, 0, -1), (1, 0, 0)),
             ((0, 0, 1), (-1, 0, 0), (0, 1, 0)), ((0, 0, -1), (1, 0, 0), (0, 1, 0))]
    pos, idx = [], []
    for n, u, v in faces:
        # Corners counter-clockwise seen from outside (along n): c = n/2 + (±u ±v)/2, u x v = n.
        base = len(pos)
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            pos.append(tuple(0.5 * (n[i] + su * u[i] + sv * v[i]) for i in range(3)))
        idx += [base, base + 1, base + 2, base, base + 2, base + 3]
    return pos, idx


def _ring(y, r, n):
    return [(r * math.sin(2 * math.pi * i / n), y, r * math.cos(2 * math.pi * i / n)) for i in range(n)]


def _cylinder(n=SEGMENTS, top=1.0, bottom=-1.0, r_top=0.5, r_bottom=0.5):
    pos, idx = [], []
    lo, hi = _ring(bottom, r_bottom, n), _ring(top, r_top, n)
    for i in range(n):
        j = (i + 1) % n
        b = len(pos)
        if r_top > 0:
            pos += [lo[i], lo[j], hi[j], hi[i]]
            idx += [b, b + 2, b + 1, b, b + 3, b + 2]
        else:
            pos += [lo[i], lo[j], (0, top, 0)]
            idx += [b, b + 2, b + 1]
    # Caps.
    b = len(pos)
    pos += lo + [(0, bottom, 0)]
    for i in range(n):
        idx += [b + i, b + (i + 1) % n, b + n]
    if r_top > 0:
        b = len(pos)
        pos += hi + [(0, top, 0)]
        for i in range(n):
            idx += [b + (i + 1) % n, b + i, b + n]
    return pos, idx


def _sphere(n=SEGMENTS, rows=5):
    pos, idx = [], []
    for r in range(rows + 1):
        a = math.pi * r / rows
        for i in range(n):
            t = 2 * math.pi * i / n
            pos.append((0.5 * math.sin(a) * math.sin(t), 0.5 * math.cos(a), 0.5 * math.sin(a) * math.cos(t)))
    for r in range(rows):
        for i in range(n):
            a, b = r * n + i, r * n + (i + 1) % n
            c, d = (r + 1) * n + (i + 1) % n, (r + 1) * n + i
            idx += [a, d, c, a, c, b]
    return pos, idx


# Triangles wind counter-clockwise about their outward normal (right-handed cross product);
# FLIP reverses every one, should the renderer read the winding the other way.
FLIP = False


def _outward(prim):
    """Orders every triangle of a convex primitive centred at the origin to face outwards."""
    pos, idx = prim
    out = []
    for t in range(0, len(idx), 3):
        a, b, c = (pos[i] for i in idx[t:t + 3])
        u = [b[i] - a[i] for i in range(3)]
        v = [c[i] - a[i] for i in range(3)]
        n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        centre = [(a[i] + b[i] + c[i]) / 3 for i in range(3)]
        tri = list(idx[t:t + 3])
        if sum(n[i] * centre[i] for i in range(3)) < 0:
            tri = [tri[0], tri[2], tri[1]]
        if FLIP:
            tri = [tri[0], tri[2], tri[1]]
        out += tri
    return pos, out


PRIMS = {"Box": _box(), "Cylinder": _cylinder(), "Cone": _cylinder(top=0.5, bottom=-0.5, r_top=0, r_bottom=0.5),
         "Sphere": _sphere(), "Capsule": _cylinder(r_top=0.5, r_bottom=0.5)}
PRIMS = {k: _outward(v) for k, v in PRIMS.items()}


# ------------------------------------------------------------ transforms
def _euler(v, e):
    """Rotates v by Euler degrees: z first, then x, then y (the engine's order)."""
    x, y, z = v
    ax, ay, az = (math.radians(a) for a in e)
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    return (x, y, z)


def _apply(o, v):
    """From o's own space to its parent's."""
    s = o.scale or (1, 1, 1)
    v = (v[0] * s[0], v[1] * s[1], v[2] * s[2])
    if o.euler:
        v = _euler(v, o.euler)
    p = o.pos or (0, 0, 0)
    return (v[0] + p[0], v[1] + p[1], v[2] + p[2])


def _bakeable(o, fields):
    if fields.get("mesh") or fields.get("enabled") is False:
        return False
    name = (fields.get("material") or "")[len("asset:"):]
    m = _materials.get(name)
    if m is None or name in UNBAKED_MATERIALS:
        return False
    return "emissive" not in m and not m.get("transparent") and not m.get("unlit") and "mainTexture" not in m


# ------------------------------------------------------------------ bake
def bake(root, name, keep=(), content_dir=CONTENT):
    """Moves every bakeable MeshRenderer below `root` into meshes/<name>.json and gives `root`
    a child drawing it. Objects in `keep` (and below them) are left alone. Returns the asset."""
    if not RENDER:
        return None
    pos, col, idx = [], [], []
    keep_ids = {id(k) for k in keep}

    def visit(o, chain):
        if id(o) in keep_ids:
            return
        here = chain + [o] if o is not root else chain
        for k, (ty, f) in enumerate(list(o.comps)):
            if ty == "MeshRenderer" and _bakeable(o, f):
                prim = f.get("primitive", "Box")
                if prim not in PRIMS:
                    continue
                ppos, pidx = PRIMS[prim]
                rgb = _materials[f["material"][len("asset:"):]]["baseColor"][:3]
                base = len(pos)
                for v in ppos:
                    for node in reversed(here):
                        v = _apply(node, v)
                    pos.append(v)
                    col.append(rgb)
                idx.extend(base + i for i in pidx)
                o.comps.remove((ty, f))
        for ch in list(o.children):
            visit(ch, here)
        # An object left with nothing to do is dropped.
        for ch in list(o.children):
            if not ch.comps and not ch.children and id(ch) not in keep_ids and not ch.name.startswith("keep"):
                o.children.remove(ch)
                ch.parent = None

    visit(root, [])
    if not idx:
        return None
    doc = {"positions": [round(c, 3) for v in pos for c in v], "indices": idx,
           "colors": [round(c, 3) for v in col for c in v]}
    d = os.path.join(content_dir, "meshes")
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, separators=(",", ":"))
        f.write("\n")
    BAKED.append({"type": "Mesh", "name": name, "file": f"meshes/{name}.json"})
    root.child("Baked").c("MeshRenderer", mesh=asset(name), material=material("baked", [1, 1, 1]))
    return name, len(idx) // 3


BAKED = []
