"""Keyframed clips and the animator controllers that play them, written to
content/anims/*.json (see platform/anim/anim_controller.h for the format).

Angles are local Euler degrees. A limb hangs along -y from its pivot, so a
negative x angle swings it forward (+z) and a positive z angle raises a right
arm sideways (a left arm with a negative one)."""

import json
import os

ZERO = ((0, 0, 0), (0, 0, 0))  # a closed door leaf: no turn, no move
HIPS_Y = 0.9  # the humanoid rig's hip height at rest (figures.py)


def even(values, length):
    """Evenly spaced key times over the length for a list of values (the last at `length`)."""
    n = len(values)
    return [round(length * i / (n - 1), 4) for i in range(n)] if n > 1 else [0]


def track(bone, length, euler=None, position=None, times=None):
    t = {"bone": bone}
    keys = euler if euler is not None else position
    t["times"] = times or even(keys, length)
    if euler is not None:
        t["euler"] = [list(map(float, e)) for e in euler]
    if position is not None:
        t["position"] = [list(map(float, p)) for p in position]
    return t


def clip(name, length, tracks, loop=True, speed=None):
    c = {"name": name, "length": length, "loop": loop, "tracks": tracks}
    if speed:
        c["speed"] = speed
    return c


def ex(*xs):
    return [(x, 0, 0) for x in xs]


def ez(*zs):
    return [(0, 0, z) for z in zs]


def hips(length, *ys, x=0.0):
    return track("Hips", length, position=[(x, y, 0) for y in ys])


# --------------------------------------------------------------- humanoid
def gait(name, length, speed, leg, arm, lean, bob):
    """A walk or run cycle: legs and arms swing in opposition, the hips bob twice a cycle."""
    L = length
    return clip(name, L, [
        track("Hips/LegL", L, ex(-leg, leg, -leg)),
        track("Hips/LegR", L, ex(leg, -leg, leg)),
        track("Hips/Spine/ArmL", L, [(arm, 0, -6), (-arm, 0, -6), (arm, 0, -6)]),
        track("Hips/Spine/ArmR", L, [(-arm, 0, 6), (arm, 0, 6), (-arm, 0, 6)]),
        track("Hips/Spine", L, [(lean, -5, 0), (lean, 5, 0), (lean, -5, 0)]),
        hips(L, HIPS_Y, HIPS_Y + bob, HIPS_Y, HIPS_Y + bob, HIPS_Y),
    ], speed=speed)


def humanoid_clips():
    H = HIPS_Y
    return [
        clip("idle", 2.4, [
            track("Hips/Spine", 2.4, ex(0, 2.5, 0)),
            track("Hips/Spine/Head", 2.4, [(0, 0, 0), (-3, 6, 0), (0, 0, 0)]),
            track("Hips/Spine/ArmL", 2.4, ez(-5, -8, -5)),
            track("Hips/Spine/ArmR", 2.4, ez(5, 8, 5)),
            track("Hips/LegL", 2.4, ex(0, 0, 0)), track("Hips/LegR", 2.4, ex(0, 0, 0)),
            hips(2.4, H, H - 0.015, H),
        ]),
        # 1.4 m/s over a 1.1 s cycle: two steps of 0.77 m.
        gait("walk", 1.1, 1.4, 26, 22, 3, 0.035),
        # 4 m/s over a 0.66 s cycle: two strides of 1.3 m.
        gait("run", 0.66, 4.0, 42, 48, 14, 0.07),
        clip("pick", 1.4, [
            track("Hips/Spine", 1.4, ex(0, 55, 55, 0)),
            track("Hips/Spine/Head", 1.4, ex(0, -20, -20, 0)),
            track("Hips/Spine/ArmL", 1.4, ex(0, -70, -70, -20)),
            track("Hips/Spine/ArmR", 1.4, ex(0, -70, -70, -20)),
            track("Hips/LegL", 1.4, ex(0, -20, -20, 0)), track("Hips/LegR", 1.4, ex(0, -20, -20, 0)),
            hips(1.4, H, H - 0.12, H - 0.12, H),
        ], loop=False),
        clip("wave", 1.6, [
            track("Hips/Spine/ArmR", 1.6, ez(5, 150, 125, 160, 125, 150, 5)),
            track("Hips/Spine/Head", 1.6, [(0, 0, 0), (0, 0, -8), (0, 0, -8), (0, 0, 0)]),
        ], loop=False),
        clip("salute", 1.6, [
            track("Hips/Spine/ArmR", 1.6, [(0, 0, 5), (-60, 0, 110), (-60, 0, 110), (0, 0, 5)]),
            track("Hips/Spine", 1.6, ex(0, -4, -4, 0)),
        ], loop=False),
        clip("bow", 1.4, [
            track("Hips/Spine", 1.4, ex(0, 45, 45, 0)),
            track("Hips/Spine/Head", 1.4, ex(0, 15, 15, 0)),
        ], loop=False),
        clip("dance", 1.2, [
            track("Hips/Spine/ArmL", 1.2, ez(-160, -40, -160, -40, -160)),
            track("Hips/Spine/ArmR", 1.2, ez(40, 160, 40, 160, 40)),
            track("Hips/Spine", 1.2, [(0, 0, 10), (0, 20, -10), (0, 0, 10), (0, -20, -10), (0, 0, 10)]),
            track("Hips/LegL", 1.2, ex(0, -35, 0, 0, 0)), track("Hips/LegR", 1.2, ex(0, 0, 0, -35, 0)),
            track("Hips", 1.2, position=[(0, H, 0), (0.08, H + 0.06, 0), (0, H, 0), (-0.08, H + 0.06, 0), (0, H, 0)]),
        ], loop=False),
        clip("eat", 1.6, [
            track("Hips/Spine/ArmR", 1.6, ex(-20, -120, -100, -120, -20)),
            track("Hips/Spine/Head", 1.6, ex(0, 10, 0, 10, 0)),
        ]),
        clip("jump", 0.8, [
            hips(0.8, H, H - 0.1, H + 0.45, H),
            track("Hips/LegL", 0.8, ex(0, -30, -50, 0)), track("Hips/LegR", 0.8, ex(0, -30, -50, 0)),
            track("Hips/Spine/ArmL", 0.8, ez(-10, -20, -160, -10)),
            track("Hips/Spine/ArmR", 0.8, ez(10, 20, 160, 10)),
        ]),
        clip("kiss", 1.8, [
            track("Hips/Spine", 1.8, ex(0, 18, 18, 0)),
            track("Hips/Spine/Head", 1.8, ex(0, 20, 20, 0)),
            track("Hips/Spine/ArmL", 1.8, [(0, 0, -5), (-75, -25, 0), (-75, -25, 0), (0, 0, -5)]),
            track("Hips/Spine/ArmR", 1.8, [(0, 0, 5), (-75, 25, 0), (-75, 25, 0), (0, 0, 5)]),
        ]),
        clip("happy", 0.6, [
            hips(0.6, H, H + 0.16, H),
            track("Hips/Spine/ArmL", 0.6, ez(-150, -120, -150)),
            track("Hips/Spine/ArmR", 0.6, ez(150, 120, 150)),
        ]),
        clip("sit", 0.5, [
            hips(0.5, H, H - 0.42),
            track("Hips/LegL", 0.5, ex(0, -88)), track("Hips/LegR", 0.5, ex(0, -88)),
            track("Hips/Spine", 0.5, ex(0, -6)),
            track("Hips/Spine/ArmL", 0.5, ex(0, -40)), track("Hips/Spine/ArmR", 0.5, ex(0, -40)),
        ], loop=False),
        clip("hit", 0.5, [
            track("Hips/Spine", 0.5, ex(0, -22, 0)),
            track("Hips/Spine/Head", 0.5, ex(0, -18, 0)),
            track("Hips/Spine/ArmL", 0.5, ez(-5, -45, -5)), track("Hips/Spine/ArmR", 0.5, ez(5, 45, 5)),
        ], loop=False),
        clip("death", 1.2, [
            track("Hips", 1.2, euler=[(0, 0, 0), (-40, 0, 0), (-88, 0, 0)],
                  position=[(0, H, 0), (0, H - 0.3, -0.2), (0, 0.2, -0.6)]),
            track("Hips/Spine/ArmL", 1.2, ez(-5, -60, -80)), track("Hips/Spine/ArmR", 1.2, ez(5, 60, 80)),
        ], loop=False),
    ]


def humanoid_controller():
    base_states = [("idle", "idle"), ("walk", "walk"), ("run", "run"), ("sit", "sit"), ("happy", "happy"),
                   ("eat", "eat"), ("jump", "jump"), ("kiss", "kiss"), ("greet", "wave"), ("death", "death"),
                   # What checkpoints and scripts ask for by name on the base layer.
                   ("Pickup", "pick"), ("Plant", "pick"), ("Wave", "wave"), ("Bow", "bow"), ("Salute", "salute"),
                   ("Hit", "hit")]
    states = []
    for name, c in base_states:
        s = {"name": name, "clip": c}
        if name in ("walk", "run"):
            s["speedParameter"] = "speed"
        states.append(s)
    f = lambda p, v: {"float": p, "above": v}
    rules = [
        {"state": "death", "fade": 0.1, "when": [{"bool": "dead"}]},
        {"state": "sit", "fade": 0.3, "when": [{"bool": "sit"}]},
        {"state": "run", "fade": 0.2, "when": [f("speed", 2.6)]},
        {"state": "run", "fade": 0.2, "when": [{"bool": "run"}, f("speed", 0.15)]},
        {"state": "walk", "fade": 0.2, "when": [f("speed", 0.15)]},
        {"state": "happy", "fade": 0.2, "when": [{"bool": "happy"}]},
        {"state": "eat", "fade": 0.3, "when": [{"bool": "eat"}]},
        {"state": "jump", "fade": 0.15, "when": [{"bool": "jump"}]},
        {"state": "kiss", "fade": 0.3, "when": [{"bool": "kiss"}]},
        {"state": "greet", "fade": 0.3, "when": [{"bool": "idle"}]},
    ]
    return {"clips": humanoid_clips(), "layers": [
        {"index": 0, "default": "idle", "states": states, "rules": rules},
        # One-shot gestures over the walk (checkpoint animations ask on layer 1).
        {"index": 1, "states": [{"name": n, "clip": c} for n, c in
                                [("Salute", "salute"), ("Wave", "wave"), ("Bow", "bow"), ("Pickup", "pick"),
                                 ("Hit", "hit")]]},
        # The dance mini-game's moves.
        {"index": 5, "states": [{"name": "dan", "clip": "dance"}]},
    ]}


# ------------------------------------------------------------- animals
def animal_controller():
    B = 0.42

    def legs(length, a):
        return [track("Body/LegFL", length, ex(-a, a, -a)), track("Body/LegBR", length, ex(-a, a, -a)),
                track("Body/LegFR", length, ex(a, -a, a)), track("Body/LegBL", length, ex(a, -a, a))]

    def body(length, *ys, pitch=None):
        e = [(p, 0, 0) for p in pitch] if pitch else None
        return track("Body", length, euler=e, position=[(0, y, 0) for y in ys])

    wag = lambda L, a, n=2: track("Body/Tail", L, [(0, a if i % 2 else -a, 0) for i in range(2 * n + 1)])
    clips = [
        clip("idle", 2.0, [wag(2.0, 15), track("Body/Head", 2.0, [(0, 0, 0), (5, 10, 0), (0, 0, 0)]),
                           body(2.0, B, B - 0.01, B)] + legs(2.0, 0)),
        clip("walk", 0.8, legs(0.8, 24) + [wag(0.8, 10, 1), body(0.8, B, B + 0.02, B, B + 0.02, B)], speed=1.5),
        clip("run", 0.45, legs(0.45, 40) + [wag(0.45, 6, 1), body(0.45, B, B + 0.06, B, pitch=(-6, 6, -6))],
             speed=4.5),
        clip("happy", 0.5, [wag(0.5, 40, 2), body(0.5, B, B + 0.12, B)] + legs(0.5, 8)),
        clip("jump", 0.7, [body(0.7, B, B + 0.5, B, pitch=(0, -30, 0)), wag(0.7, 30, 2)]),
        clip("kiss", 1.6, [track("Body/Head", 1.6, ex(0, -25, -25, 0)), wag(1.6, 25, 3)]),
        clip("eat", 1.2, [track("Body/Head", 1.2, ex(0, 40, 30, 40, 0)), wag(1.2, 12)]),
        clip("sit", 0.5, [body(0.5, B, B - 0.1, pitch=(0, -28)),
                          track("Body/LegBL", 0.5, ex(0, -70)), track("Body/LegBR", 0.5, ex(0, -70))], loop=False),
    ]
    f = lambda v: {"float": "speed", "above": v}
    rules = [{"state": "jump", "when": [{"bool": "jump"}]}, {"state": "kiss", "when": [{"bool": "kiss"}]},
             {"state": "run", "when": [f(2.5)]}, {"state": "walk", "when": [f(0.15)]},
             {"state": "happy", "when": [{"bool": "happy"}]}, {"state": "eat", "when": [{"bool": "eat"}]},
             {"state": "sit", "fade": 0.3, "when": [{"bool": "sit"}]}]
    states = [{"name": c["name"], "clip": c["name"]} for c in clips]
    for s in states:
        if s["name"] in ("walk", "run"):
            s["speedParameter"] = "speed"
    return {"clips": clips, "layers": [{"index": 0, "default": "idle", "states": states, "rules": rules}]}


def bird_controller():
    B = 0.22
    clips = [
        clip("idle", 1.6, [track("Body/Head", 1.6, [(0, 0, 0), (15, 0, 0), (0, 0, 0), (0, 30, 0), (0, 0, 0)])]),
        clip("walk", 0.5, [track("Body", 0.5, [(0, 0, -10), (0, 0, 10), (0, 0, -10)]),
                           track("Body/LegL", 0.5, ex(-30, 30, -30)), track("Body/LegR", 0.5, ex(30, -30, 30)),
                           track("Body/Head", 0.5, ex(0, 10, 0))], speed=0.8),
        clip("run", 0.3, [track("Body", 0.3, [(10, 0, -12), (10, 0, 12), (10, 0, -12)]),
                          track("Body/LegL", 0.3, ex(-45, 45, -45)), track("Body/LegR", 0.3, ex(45, -45, 45))],
             speed=2.0),
        clip("happy", 0.5, [track("Body", 0.5, position=[(0, B, 0), (0, B + 0.15, 0), (0, B, 0)])]),
    ]
    f = lambda v: {"float": "speed", "above": v}
    rules = [{"state": "run", "when": [f(1.6)]}, {"state": "run", "when": [{"bool": "run"}, f(0.1)]},
             {"state": "walk", "when": [f(0.1)]}, {"state": "happy", "when": [{"bool": "happy"}]}]
    states = [{"name": c["name"], "clip": c["name"]} for c in clips]
    for s in states:
        if s["name"] in ("walk", "run"):
            s["speedParameter"] = "speed"
    return {"clips": clips, "layers": [{"index": 0, "default": "idle", "states": states, "rules": rules}]}


# --------------------------------------------------------------- props
def ring_controller():
    """The active checkpoint's ring: a slow spin and bob; its beam pulses."""
    L = 4.0
    spin = [(0, a, 0) for a in (0, 90, 180, 270, 360)]
    bob = [(0, y, 0) for y in (-0.8, -0.6, -0.8, -0.6, -0.8)]
    return {"clips": [clip("spin", L, [
        track("Ring", L, euler=spin, position=bob),
        track("Arrow", L / 2, position=[(0, 1.7, 0), (0, 1.35, 0), (0, 1.7, 0)]),
    ])], "layers": [{"index": 0, "default": "spin", "states": [{"name": "spin", "clip": "spin"}]}]}


def door_controller(leaves, parameter, seconds=1.0, close_fade=0.8, value=1):
    """A door that opens while an int parameter has `value` and swings shut (a fade back to its
    closed pose) when it changes; with no parameter it opens as soon as its animator is enabled.

    `leaves` lists (bone, open (euler, position), closed (euler, position))."""
    closed = [track(bone, 1.0, euler=[ce], position=[cp]) for bone, _, (ce, cp) in leaves]
    opening = [track(bone, seconds, euler=[ce, oe], position=[cp, op]) for bone, (oe, op), (ce, cp) in leaves]
    clips = [clip("closed", 1.0, closed), clip("open", seconds, opening, loop=False)]
    states = [{"name": "closed", "clip": "closed"}, {"name": "open", "clip": "open"}]
    if parameter is None:
        return {"clips": clips, "layers": [{"index": 0, "default": "open", "states": states}]}
    return {"clips": clips, "layers": [{"index": 0, "default": "closed", "defaultFade": close_fade, "states": states,
                                        "rules": [{"state": "open", "fade": 0.05,
                                                   "when": [{"int": parameter, "equals": value}]}]}]}


def flag_controller():
    L = 2.5
    return {"clips": [clip("raise", L, [track("", L, euler=[(0, 0, 0), (0, 20, 0), (0, -15, 0), (0, 10, 0), (0, 0, 0)],
                                              position=[(0, 0.6, 0), (0, 1.6, 0), (0, 2.6, 0), (0, 3.6, 0), (0, 4.0, 0)])],
                            loop=False)],
            "layers": [{"index": 0, "default": "raise",
                        "states": [{"name": "raise", "clip": "raise"}]}]}


def extras_controller(state, clip_name, loop=True):
    """Figures that only ever do one thing (pupils at their desks, the dancing crowd)."""
    clips = [c for c in humanoid_clips() if c["name"] == clip_name]
    clips = [dict(clips[0], loop=loop)]
    return {"clips": clips, "layers": [{"index": 0, "default": state, "states": [{"name": state, "clip": clip_name}]}]}


def write_all(content):
    d = os.path.join(content, "anims")
    os.makedirs(d, exist_ok=True)
    files = {
        "figure.json": humanoid_controller(),
        "animal.json": animal_controller(),
        "bird.json": bird_controller(),
        "ring.json": ring_controller(),
        # Main gate: two leaves swing inwards while "MainDoor" is 1.
        "gate.json": door_controller([("LeafL", ((0, 100, 0), (0, 0, 0)), ZERO),
                                      ("LeafR", ((0, -100, 0), (0, 0, 0)), ZERO)], "MainDoor"),
        # Classroom door: opens when its animator is switched on.
        "class_door.json": door_controller([("Leaf", ((0, -95, 0), (0, 0, 0)), ZERO)], None),
        # Garage: the panel rolls up and back while "door" is 1, down when it is 0.
        "garage_door.json": door_controller([("Panel", ((-85, 0, 0), (0, 3.2, -0.4)), ZERO)], "door", seconds=1.5,
                                            close_fade=1.5),
        "flag.json": flag_controller(),
        "seated.json": extras_controller("sit", "sit", loop=False),
        "crowd.json": extras_controller("party", "dance"),
    }
    for name, doc in files.items():
        if doc is None:
            continue
        with open(os.path.join(d, name), "w", encoding="utf-8") as f:
            json.dump(doc, f, separators=(",", ":"))
            f.write("\n")
