"""Articulated low-poly characters and the car.

A humanoid figure is a rig of empty pivots (hips, spine, head, arms, legs) with
the visible shapes as their children, so the clips in anims/figure.json turn
joints, not meshes. Animals and birds have their own rigs and controllers.
Colours say the role: the player in blue, allies green, enemies red, walkers
in everyday colours."""

from art_kit import material, renderer, shape
from scene_kit import Obj, tf

# Role colours: (shirt, trousers, skin, extra)
ROLES = {
    "player": ("#2f6fdf", "#24324f", "#f0c29a", "#ffd23f"),
    "ally": ("#3aa655", "#2d3b2a", "#c98d5c", "#e8e8e8"),
    "enemy": ("#d23c3c", "#262626", "#e0b088", "#111111"),
    "boss": ("#8b1e3f", "#1a1a1a", "#b57b55", "#f2b134"),
    "friend": ("#f28c28", "#3f4a6b", "#ffd8b5", "#6b3e26"),
    "teacher": ("#7a5ea8", "#3b3b52", "#e6b48f", "#c8c8d8"),
    "vendor": ("#c8a23a", "#5a4632", "#d9a67a", "#ffffff"),
    "walker": ("#5fb3c9", "#4a4a5a", "#eab991", "#333333"),
    "jogger": ("#e95d9c", "#2b2b3a", "#c68a62", "#ffffff"),
    "picnic": ("#9bc53d", "#55555f", "#f1c7a2", "#d64545"),
    "guard": ("#4a5b6e", "#2a2f38", "#d7a57e", "#c0a040"),
}

BONES = ["Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/Spine/ArmL", "Hips/Spine/ArmR", "Hips/LegL", "Hips/LegR"]


def _mats(role):
    shirt, trousers, skin, extra = ROLES[role]
    from art_kit import hexrgb
    return (material(f"fig_{role}_shirt", hexrgb(shirt)), material(f"fig_{role}_trousers", hexrgb(trousers)),
            material(f"fig_{role}_skin", hexrgb(skin)), material(f"fig_{role}_extra", hexrgb(extra)))


def humanoid_rig(rig, role, scale=1.0, hat=False):
    """Builds the bones and shapes of a standing figure under `rig` (its feet at rig's origin)."""
    shirt, trousers, skin, extra = _mats(role)
    shoe = material("fig_shoe", [0.12, 0.12, 0.14])
    s = scale
    hips = rig.child("Hips", pos=(0, 0.9 * s, 0))
    shape(hips, "Pelvis", "Box", (0, 0, 0), (0.4 * s, 0.2 * s, 0.24 * s), trousers)
    spine = hips.child("Spine", pos=(0, 0.08 * s, 0))
    shape(spine, "Chest", "Box", (0, 0.3 * s, 0), (0.46 * s, 0.56 * s, 0.26 * s), shirt)
    head = spine.child("Head", pos=(0, 0.62 * s, 0))
    shape(head, "Skull", "Sphere", (0, 0.17 * s, 0), (0.34 * s, 0.36 * s, 0.34 * s), skin)
    shape(head, "Nose", "Box", (0, 0.15 * s, 0.17 * s), (0.06 * s, 0.08 * s, 0.06 * s), skin, shadows=False)
    shape(head, "Hair", "Box", (0, 0.31 * s, -0.02 * s), (0.3 * s, 0.1 * s, 0.3 * s), extra, shadows=False)
    if hat:
        shape(head, "Cap", "Cylinder", (0, 0.4 * s, 0), (0.36 * s, 0.06 * s, 0.36 * s), extra)
    for side, x in (("L", -0.3), ("R", 0.3)):
        arm = spine.child("Arm" + side, pos=(x * s, 0.52 * s, 0))
        shape(arm, "Sleeve", "Capsule", (0, -0.24 * s, 0), (0.14 * s, 0.26 * s, 0.14 * s), shirt)
        shape(arm, "Hand", "Sphere", (0, -0.54 * s, 0), (0.12 * s, 0.12 * s, 0.12 * s), skin, shadows=False)
    for side, x in (("L", -0.11), ("R", 0.11)):
        leg = hips.child("Leg" + side, pos=(x * s, -0.06 * s, 0))
        shape(leg, "Thigh", "Capsule", (0, -0.4 * s, 0), (0.17 * s, 0.4 * s, 0.17 * s), trousers)
        shape(leg, "Shoe", "Box", (0, -0.8 * s, 0.05 * s), (0.15 * s, 0.1 * s, 0.28 * s), shoe)
    return rig


def figure(parent, name, role, at, feet=0.0, yaw=0, hat=False, scale=1.0, tag=None, active=True, gait=True,
           controller="anims/figure.json"):
    """A standing figure whose object is at `at`; `feet` is the height of its feet below the object.

    The object carries the Animator (as game code expects on characters); the rig is its child "Figure"."""
    o = parent.child(name, tag=tag, active=active, pos=at, euler=(0, yaw, 0) if yaw else None)
    rig = o.child("Figure", pos=(0, -feet, 0) if feet else None)
    humanoid_rig(rig, role, scale, hat)
    o.c("Animator", controller=controller, rig=tf(rig))
    if gait:
        o.c("Gait")
    return o


def player_body(player, role="player"):
    """The player's Body (already carrying the Animator) becomes its rig; the player object is the
    capsule's centre, so the feet are a metre down."""
    body = player.find("Body")
    body.pos = (0, -1, 0)
    humanoid_rig(body, role, hat=True)
    for i, (ty, f) in enumerate(body.comps):
        if ty == "Animator":
            f["controller"] = "anims/figure.json"
    player.c("Gait")
    return body


# ------------------------------------------------------------------ animals
def quadruped(parent, name, at, coat, belly, size=1.0, feet=0.0, ears=True, tail_long=True, active=True):
    """A dog or a cat: body, head, tail and four legs, animated by anims/animal.json."""
    s = size
    o = parent.child(name, active=active, pos=at)
    rig = o.child("Figure", pos=(0, -feet, 0) if feet else None)
    body = rig.child("Body", pos=(0, 0.42 * s, 0))
    shape(body, "Torso", "Box", (0, 0, 0), (0.34 * s, 0.3 * s, 0.7 * s), coat)
    shape(body, "Belly", "Box", (0, -0.1 * s, 0), (0.28 * s, 0.12 * s, 0.6 * s), belly, shadows=False)
    head = body.child("Head", pos=(0, 0.16 * s, 0.38 * s))
    shape(head, "Skull", "Box", (0, 0.06 * s, 0.06 * s), (0.26 * s, 0.24 * s, 0.28 * s), coat)
    shape(head, "Snout", "Box", (0, 0.0, 0.22 * s), (0.14 * s, 0.12 * s, 0.14 * s), belly)
    if ears:
        for side in (-1, 1):
            shape(head, "Ear" + ("L" if side < 0 else "R"), "Cone", (side * 0.09 * s, 0.22 * s, 0.02 * s),
                  (0.08 * s, 0.12 * s, 0.06 * s), coat, shadows=False)
    tail = body.child("Tail", pos=(0, 0.1 * s, -0.35 * s))
    shape(tail, "Brush", "Capsule", (0, 0.0, -0.15 * s if tail_long else -0.08 * s),
          (0.07 * s, 0.16 * s if tail_long else 0.08 * s, 0.07 * s), coat, euler=(70, 0, 0))
    for leg, x, z in (("LegFL", -0.11, 0.25), ("LegFR", 0.11, 0.25), ("LegBL", -0.11, -0.25), ("LegBR", 0.11, -0.25)):
        p = body.child(leg, pos=(x * s, -0.12 * s, z * s))
        shape(p, "Paw", "Capsule", (0, -0.15 * s, 0), (0.08 * s, 0.15 * s, 0.08 * s), coat)
    o.c("Animator", controller="anims/animal.json", rig=tf(rig)).c("Gait")
    return o


def bird(parent, name, at, feathers, beak, size=1.0, feet=0.0, active=True):
    """A duck or a pigeon: body, head and two legs, animated by anims/bird.json."""
    s = size
    o = parent.child(name, active=active, pos=at)
    rig = o.child("Figure", pos=(0, -feet, 0) if feet else None)
    body = rig.child("Body", pos=(0, 0.22 * s, 0))
    shape(body, "Torso", "Sphere", (0, 0, 0), (0.3 * s, 0.24 * s, 0.42 * s), feathers)
    shape(body, "Tail", "Cone", (0, 0.05 * s, -0.22 * s), (0.14 * s, 0.16 * s, 0.1 * s), feathers,
          euler=(-110, 0, 0), shadows=False)
    head = body.child("Head", pos=(0, 0.14 * s, 0.16 * s))
    shape(head, "Skull", "Sphere", (0, 0.06 * s, 0), (0.16 * s, 0.16 * s, 0.16 * s), feathers)
    shape(head, "Beak", "Box", (0, 0.04 * s, 0.1 * s), (0.07 * s, 0.04 * s, 0.1 * s), beak, shadows=False)
    for leg, x in (("LegL", -0.06), ("LegR", 0.06)):
        p = body.child(leg, pos=(x * s, -0.1 * s, 0))
        shape(p, "Shank", "Box", (0, -0.06 * s, 0.02 * s), (0.04 * s, 0.12 * s, 0.08 * s), beak, shadows=False)
    o.c("Animator", controller="anims/bird.json", rig=tf(rig)).c("Gait")
    return o


# ---------------------------------------------------------------------- car
def car_body(car, paint, trim, glass, tyre, lights):
    """The visible car under an existing car object (2 x 1.5 x 4 collider, centre at its origin):
    a body, a cabin, lights and four wheels that the car's VehicleWheels turn and steer."""
    shell = car.child("Shell", pos=(0, -0.75, 0))
    shape(shell, "Body", "Box", (0, 0.55, 0), (1.9, 0.55, 3.9), paint)
    shape(shell, "Cabin", "Box", (0, 1.05, -0.2), (1.6, 0.5, 2.0), glass)
    shape(shell, "RoofPanel", "Box", (0, 1.32, -0.2), (1.62, 0.06, 1.9), paint)
    shape(shell, "Bumper", "Box", (0, 0.35, 1.98), (1.9, 0.2, 0.12), trim)
    shape(shell, "BumperBack", "Box", (0, 0.35, -1.98), (1.9, 0.2, 0.12), trim)
    for side in (-1, 1):
        shape(shell, "Head" + ("L" if side < 0 else "R"), "Box", (side * 0.65, 0.62, 1.96), (0.35, 0.14, 0.06),
              lights, shadows=False)
    front, rear = [], []
    for name, x, z in (("WheelFL", -0.9, 1.25), ("WheelFR", 0.9, 1.25), ("WheelBL", -0.9, -1.25),
                       ("WheelBR", 0.9, -1.25)):
        pivot = shell.child(name, pos=(x, 0.35, z))
        shape(pivot, "Tyre", "Cylinder", (0, 0, 0), (0.7, 0.14, 0.7), tyre, euler=(0, 0, 90))
        shape(pivot, "Hub", "Box", (x * 0.18, 0, 0), (0.06, 0.3, 0.3), trim, shadows=False)
        (front if name[-2] == "F" else rear).append(pivot)
    car.c("VehicleWheels", frontWheels=[tf(w) for w in front], rearWheels=[tf(w) for w in rear], radius=0.35)
    return shell
