"""The art kit: low-polygon, flat-shaded scenery built from the renderer's
primitives, with a small palette of materials per level.

Everything here is written into scene "1" by the level builders. Solid pieces
carry a box collider sized by the object's scale; `keep_clear` checks that no
solid piece stands in a corridor the player (or the campaign bot, which walks
straight lines) needs."""

import math

from scene_kit import Obj, asset

# The renderer's components are in the engine: scenery carries MeshRenderers.
RENDER = True

_materials = {}


def material(name, rgb, alpha=1.0, emissive=None, unlit=False, transparent=False, texture=None):
    """Declares a material of the palette (once per name) and returns its reference."""
    m = {"type": "Material", "name": name, "baseColor": [round(c, 3) for c in rgb] + [alpha]}
    if emissive:
        m["emissive"] = [round(c, 3) for c in emissive] + [1]
    if unlit:
        m["unlit"] = True
    if transparent:
        m["transparent"] = True
    if texture:
        m["mainTexture"] = asset(texture)
    old = _materials.get(name)
    assert old is None or old == m, f"material {name} declared twice differently"
    _materials[name] = m
    return asset(name)


def material_assets():
    return list(_materials.values()) if RENDER else []


def hexrgb(h):
    h = h.lstrip("#")
    return [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)]


class Palette:
    """A level's colours by role, turned into materials named `<prefix>_<role>` on first use."""

    def __init__(self, prefix, colours):
        self.prefix, self.colours = prefix, colours

    def __getitem__(self, role):
        spec = self.colours[role]
        if isinstance(spec, str):
            return material(f"{self.prefix}_{role}", hexrgb(spec))
        rgb, kw = spec
        return material(f"{self.prefix}_{role}", hexrgb(rgb), **kw)


def renderer(o, primitive="Box", mat=None, shadows=True):
    if RENDER:
        fields = {"primitive": primitive}
        if mat:
            fields["material"] = mat
        if not shadows:
            fields["castShadows"] = False
        o.c("MeshRenderer", **fields)
    return o


def shape(parent, name, primitive="Box", pos=(0, 0, 0), size=(1, 1, 1), mat=None, euler=None, solid=False,
          shadows=True):
    """One primitive piece: `size` is its scale (a Box of size s is s metres; a Cylinder is 2 tall)."""
    o = parent.child(name, pos=tuple(round(v, 3) for v in pos), scale=tuple(round(v, 3) for v in size),
                     euler=euler)
    renderer(o, primitive, mat, shadows)
    if solid:
        o.c("BoxCollider")
    return o


def group(parent, name, pos=(0, 0, 0), yaw=0):
    return parent.child(name, pos=tuple(pos), euler=(0, yaw, 0) if yaw else None)


# ------------------------------------------------------------------ pieces
def ground(parent, name, centre, size, mat, y=0.0):
    """A flat slab whose top is at height y (no collider: the level's ground carries it)."""
    return shape(parent, name, "Box", (centre[0], y - 0.05, centre[1]), (size[0], 0.1, size[1]), mat, shadows=False)


def road(parent, name, a, b, width, mat, y=0.01, kerb=None, kerb_height=0.15):
    """A straight strip from a to b (ground points x, z), optionally with kerbs along both sides."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))
    g = group(parent, name, ((a[0] + b[0]) / 2, 0, (a[1] + b[1]) / 2), round(yaw, 2))
    shape(g, "Surface", "Box", (0, y - 0.04, 0), (width, 0.08, length), mat, shadows=False)
    if kerb:
        for side in (-1, 1):
            shape(g, "Kerb" + ("L" if side < 0 else "R"), "Box", (side * (width / 2 + 0.15), kerb_height / 2, 0),
                  (0.3, kerb_height, length), kerb, shadows=False)
    return g


def building(parent, name, at, size, wall, roof, window, door=None, yaw=0, floors=None, door_side=1):
    """A block with a roof slab, rows of windows on its long faces and a door on its front (-z or +z face)."""
    w, h, d = size
    g = group(parent, name, (at[0], 0, at[1]), yaw)
    shape(g, "Walls", "Box", (0, h / 2, 0), (w, h, d), wall, solid=True)
    shape(g, "Roof", "Box", (0, h + 0.15, 0), (w + 0.4, 0.3, d + 0.4), roof)
    floors = floors or max(1, int(h // 3))
    cols = max(1, int(w // 2.5))
    for f in range(floors):
        y = 1.8 + f * 3 if floors > 1 else h * 0.55
        for c in range(cols):
            x = -w / 2 + (c + 0.5) * w / cols
            for side in (-1, 1):
                if door and side == door_side and f == 0 and c == cols // 2:
                    continue
                shape(g, f"Window{f}_{c}_{'B' if side < 0 else 'F'}", "Box", (x, y, side * (d / 2 + 0.03)),
                      (1.0, 1.1, 0.08), window, shadows=False)
    if door:
        shape(g, "Door", "Box", (0, 1.1, door_side * (d / 2 + 0.04)), (1.2, 2.2, 0.1), door, shadows=False)
    return g


def tree(parent, name, at, trunk, leaves, height=4.0, solid=True):
    g = group(parent, name, (at[0], 0, at[1]))
    shape(g, "Trunk", "Cylinder", (0, height * 0.25, 0), (0.35, height * 0.25, 0.35), trunk)
    shape(g, "Crown", "Cone", (0, height * 0.7, 0), (height * 0.55, height * 0.6, height * 0.55), leaves)
    if solid:
        g.c("BoxCollider", center=[0, 1, 0], size=[0.6, 2, 0.6])
    return g


def round_tree(parent, name, at, trunk, leaves, height=3.5, solid=True):
    g = group(parent, name, (at[0], 0, at[1]))
    shape(g, "Trunk", "Cylinder", (0, height * 0.3, 0), (0.3, height * 0.3, 0.3), trunk)
    shape(g, "Crown", "Sphere", (0, height * 0.75, 0), (height * 0.6, height * 0.55, height * 0.6), leaves)
    if solid:
        g.c("BoxCollider", center=[0, 1, 0], size=[0.6, 2, 0.6])
    return g


def bench(parent, name, at, wood, metal, yaw=0):
    g = group(parent, name, (at[0], 0, at[1]), yaw)
    shape(g, "Seat", "Box", (0, 0.45, 0), (1.8, 0.08, 0.5), wood)
    shape(g, "Back", "Box", (0, 0.8, -0.22), (1.8, 0.45, 0.06), wood)
    for s in (-1, 1):
        shape(g, "Leg" + ("L" if s < 0 else "R"), "Box", (s * 0.75, 0.22, 0), (0.08, 0.45, 0.45), metal)
    g.c("BoxCollider", center=[0, 0.5, 0], size=[1.8, 1, 0.6])
    return g


def stall(parent, name, at, cloth, wood, goods, yaw=0):
    """A market stall: counter, four posts and a sloped awning."""
    g = group(parent, name, (at[0], 0, at[1]), yaw)
    shape(g, "Counter", "Box", (0, 0.5, 0), (3, 1, 1.2), wood)
    for i, (x, z) in enumerate([(-1.4, -0.55), (1.4, -0.55), (-1.4, 0.55), (1.4, 0.55)]):
        shape(g, f"Post{i}", "Box", (x, 1.3, z), (0.1, 2.6, 0.1), wood)
    shape(g, "Awning", "Box", (0, 2.7, 0), (3.4, 0.12, 1.8), cloth, euler=(-8, 0, 0))
    for i in range(3):
        shape(g, f"Goods{i}", "Sphere", (-0.9 + 0.9 * i, 1.15, 0.1), (0.5, 0.3, 0.5), goods[i % len(goods)])
    g.c("BoxCollider", center=[0, 0.6, 0], size=[3, 1.2, 1.2])
    return g


def lamp(parent, name, at, metal, glow, height=4.0):
    g = group(parent, name, (at[0], 0, at[1]))
    shape(g, "Pole", "Cylinder", (0, height / 2, 0), (0.12, height / 2, 0.12), metal)
    shape(g, "Light", "Sphere", (0, height + 0.15, 0), (0.45, 0.45, 0.45), glow, shadows=False)
    g.c("BoxCollider", center=[0, 1, 0], size=[0.3, 2, 0.3])
    return g


def fence(parent, name, a, b, mat, height=1.0, solid=True):
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    g = group(parent, name, ((a[0] + b[0]) / 2, 0, (a[1] + b[1]) / 2), round(math.degrees(math.atan2(dx, dz)), 2))
    shape(g, "Rail", "Box", (0, height * 0.8, 0), (0.08, 0.12, length), mat)
    shape(g, "Rail2", "Box", (0, height * 0.4, 0), (0.08, 0.12, length), mat)
    posts = max(2, int(length // 2.5) + 1)
    for i in range(posts):
        shape(g, f"Post{i}", "Box", (0, height / 2, -length / 2 + i * length / (posts - 1)), (0.14, height, 0.14), mat)
    if solid:
        g.c("BoxCollider", center=[0, height / 2, 0], size=[0.3, height, length])
    return g


def crate(parent, name, at, mat, size=0.8, solid=False, yaw=0):
    return shape(parent, name, "Box", (at[0], size / 2, at[1]), (size, size, size), mat,
                 euler=(0, yaw, 0) if yaw else None, solid=solid)


def sun(parent, euler=(50, -30, 0), colour=(1, 0.96, 0.88), intensity=1.1, ambient=(0.35, 0.38, 0.45)):
    o = parent.child("Sun", euler=euler)
    if RENDER:
        o.c("Light", lightType="Directional", color=list(colour) + [1], intensity=intensity,
            ambientColor=list(ambient) + [1])
    return o


def sky(parent, top, horizon, fog=None, fog_start=60, fog_end=220):
    o = parent.child("Sky")
    if RENDER:
        o.c("RenderSettings", skyTopColor=hexrgb(top) + [1], skyHorizonColor=hexrgb(horizon) + [1],
            fogColor=hexrgb(fog or horizon) + [1], fogStart=fog_start, fogEnd=fog_end)
    return o


# ------------------------------------------------------------- keep clear
def solid_boxes(root):
    """World-space ground rectangles (x0, z0, x1, z1) of every solid box collider below root.

    Rotations are taken about y only (scenery is never tilted when solid); scales multiply."""
    out = []

    def walk(o, ox, oz, yaw, sx, sz):
        px, pz = (o.pos[0], o.pos[2]) if o.pos else (0, 0)
        c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        wx, wz = ox + (px * sx * c + pz * sz * s), oz + (-px * sx * s + pz * sz * c)
        oyaw = yaw + (o.euler[1] if o.euler else 0)
        osx, osz = sx * (o.scale[0] if o.scale else 1), sz * (o.scale[2] if o.scale else 1)
        for ty, f in o.comps:
            if ty == "BoxCollider" and not f.get("isTrigger"):
                size, centre = f.get("size", [1, 1, 1]), f.get("center", [0, 0, 0])
                cc, ss = math.cos(math.radians(oyaw)), math.sin(math.radians(oyaw))
                cx = wx + centre[0] * osx * cc + centre[2] * osz * ss
                cz = wz - centre[0] * osx * ss + centre[2] * osz * cc
                hx, hz = size[0] * osx / 2, size[2] * osz / 2
                ex = abs(hx * cc) + abs(hz * ss)
                ez = abs(hx * ss) + abs(hz * cc)
                out.append((cx - ex, cz - ez, cx + ex, cz + ez, o.path()))
        for ch in o.children:
            walk(ch, wx, wz, oyaw, osx, osz)

    walk(root, 0, 0, 0, 1, 1)
    return out


def segment_hits_box(a, b, box, margin):
    """True when the ground segment a-b passes within `margin` of the rectangle."""
    x0, z0, x1, z1 = box[0] - margin, box[1] - margin, box[2] + margin, box[3] + margin
    t0, t1 = 0.0, 1.0
    d = (b[0] - a[0], b[1] - a[1])
    for p, q in ((-d[0], a[0] - x0), (d[0], x1 - a[0]), (-d[1], a[1] - z0), (d[1], z1 - a[1])):
        if abs(p) < 1e-9:
            if q < 0:
                return False
        else:
            r = q / p
            if p < 0:
                t0 = max(t0, r)
            else:
                t1 = min(t1, r)
            if t0 > t1:
                return False
    return True


def keep_clear(world, paths, margin=1.2, offset=(0, 0)):
    """Asserts that no solid scenery under `world` comes within `margin` of the paths.

    `paths` are lists of ground points (x, z) in the level's own space."""
    boxes = [b for b in solid_boxes(world) if not b[4].endswith("/World/Ground")]  # what everyone stands on
    for path in paths:
        for a, b in zip(path, path[1:]):
            for box in boxes:
                assert not segment_hits_box(a, b, box, margin), \
                    f"{box[4]} blocks the path {a} -> {b} (box {tuple(round(v, 2) for v in box[:4])})"
