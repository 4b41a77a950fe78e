"""Level 3, the school: the yard fence and its gate, the hall with the wet
floor, the classroom behind its door with desks, the stage and the board."""

from art_kit import Palette, building, fence, group, round_tree, shape, tree
from bake import bake
from dress_common import clear, person, shell, zone_floor
from figures import figure

P = Palette("school", {
    "yard": "#c9c2b4", "floor": "#d8b98a", "hall": "#cfd8dc", "wall": "#f3e3c3", "trim": "#b5523b",
    "roof": "#8d3b2e", "window": "#7fb3d5", "door": "#3f6e8c", "fence": "#486b7a", "desk": "#b07d4f",
    "chair": "#3d7bb8", "board": "#2f4f3a", "chalk": "#eef2ea", "stage": "#7b4b8e", "trunk": "#6b4a2f",
    "leaves": "#5aa04a", "sign": "#ffd600", "gate": "#2f4858", "books": "#c0392b",
})


def wall(parent, name, a, b, height=2.2, mat=None, thick=0.3):
    """A straight solid wall from a to b (axis-aligned ground points)."""
    (x0, z0), (x1, z1) = a, b
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx, sz = max(abs(x1 - x0), thick), max(abs(z1 - z0), thick)
    return shape(parent, name, "Box", (cx, height / 2, cz), (sx, height, sz), mat or P["wall"], solid=True)


def dress(L):
    shell(L, "#8cc665", horizon="#d6ecf7", top="#5b9bd5", sun_euler=(48, 30, 0))
    w = L.world
    s = w.child("Scenery")
    shape(s, "Yard", "Box", (2, -0.08, 8), (30, 0.04, 20), P["yard"], shadows=False)
    shape(s, "HallFloor", "Box", (-3, -0.07, 24), (18, 0.04, 20), P["hall"], shadows=False)
    shape(s, "ClassFloor", "Box", (15.5, -0.07, 30), (19, 0.04, 24), P["floor"], shadows=False)
    # The yard fence with the main gate's opening at x = 0.
    fence(s, "FenceW", (-16, 6), (-2.2, 6), P["fence"], height=1.4)
    fence(s, "FenceE", (2.2, 6), (18, 6), P["fence"], height=1.4)
    for x in (-2.3, 2.3):
        shape(s, f"GatePost{'W' if x < 0 else 'E'}", "Box", (x, 1.1, 6), (0.4, 2.2, 0.4), P["trim"], solid=True)
    gate = w.find("MainGate")
    for side, x in (("LeafL", -2.1), ("LeafR", 2.1)):
        leaf = gate.child(side, pos=(x, 0, 0))
        shape(leaf, "Bars", "Box", (1.0 if x < 0 else -1.0, 0.75, 0), (2.0, 1.3, 0.08), P["gate"])
    gate_anim = next(f for t, f in gate.comps if t == "Animator")
    gate_anim["controller"] = "anims/gate.json"

    # The hall: its walls leave the way from the gate (x = 0) and to the classroom (z = 24) open.
    wall(s, "HallWest", (-12, 14), (-12, 34))
    wall(s, "HallNorth", (-12, 34), (6, 34))
    wall(s, "HallSouthW", (-12, 14), (-2, 14))
    wall(s, "HallSouthE", (2, 14), (6, 14))
    # The classroom: its west wall has the door at z = 24.
    wall(s, "ClassWestS", (6, 14), (6, 22.6))
    wall(s, "ClassWestN", (6, 25.4), (6, 42))
    wall(s, "ClassSouth", (6, 18), (25, 18))
    wall(s, "ClassEast", (25, 18), (25, 42))
    wall(s, "ClassNorth", (6, 42), (25, 42))
    for i, x in enumerate((10, 15, 20)):
        shape(s, f"Window{i}", "Box", (x, 1.4, 17.83), (2, 1, 0.06), P["window"], shadows=False)
    door = w.find("ClassDoor")
    next(f for t, f in door.comps if t == "Animator").update(controller="anims/class_door.json")
    leaf = door.child("Leaf", pos=(0, 0, 0.4))
    shape(leaf, "Panel", "Box", (0, 1.05, -1.35), (0.12, 2.1, 1.4), P["door"])
    shape(leaf, "Knob", "Sphere", (0.1, 1.0, -1.9), (0.1, 0.1, 0.1), P["trim"], shadows=False)
    # Desks in rows, clear of the teacher's checkpoint and the desk the player sits at.
    for r, z in enumerate((28, 31, 34)):
        for c, x in enumerate((9, 16, 19)):
            g = group(s, f"Desk{r}{c}", (x, 0, z))
            shape(g, "Top", "Box", (0, 0.75, 0), (1.4, 0.08, 0.7), P["desk"])
            for i, (lx, lz) in enumerate([(-0.6, -0.28), (0.6, -0.28), (-0.6, 0.28), (0.6, 0.28)]):
                shape(g, f"Leg{i}", "Box", (lx, 0.37, lz), (0.06, 0.74, 0.06), P["desk"])
            shape(g, "Chair", "Box", (0, 0.45, -0.7), (0.5, 0.08, 0.5), P["chair"])
            shape(g, "Books", "Box", (0.3, 0.83, 0), (0.3, 0.08, 0.22), P["books"])
            g.c("BoxCollider", center=[0, 0.4, -0.2], size=[1.4, 0.8, 1.2])
    g = group(s, "TeacherDesk", (15, 0, 38.5))
    shape(g, "Top", "Box", (0, 0.5, 0), (2.2, 1.0, 0.9), P["desk"])
    g.c("BoxCollider", center=[0, 0.5, 0], size=[2.2, 1, 0.9])
    shape(s, "Board", "Box", (12, 1.7, 41.8), (6, 1.8, 0.08), P["board"])
    shape(s, "BoardFrame", "Box", (12, 1.7, 41.84), (6.3, 2.05, 0.06), P["trim"])
    qb = w.find("QuizBoard")
    shape(qb, "Chalk", "Box", (0, -0.3, 1.7), (3, 0.5, 0.04), P["chalk"], shadows=False)
    # The school building behind the hall, the trees of the yard.
    building(s, "MainBlock", (-3, 44), (20, 7, 8), P["wall"], P["roof"], P["window"], P["door"], door_side=-1)
    for i, (x, z) in enumerate([(-12, 2), (12, 1), (-16, 10), (16, 10)]):
        (tree if i % 2 else round_tree)(s, f"Tree{i}", (x, z), P["trunk"], P["leaves"], height=4.5)

    # Forbidden zones: the wet floor with its sign, the stage.
    wet = w.find("WetFloor")
    zone_floor(wet, "Puddle", [4, 3, 4], "#ff3b30", alpha=0.4)
    sign = wet.child("Sign", pos=(1.4, -1, -1.4))
    shape(sign, "A", "Cone", (0, 0.45, 0), (0.5, 0.9, 0.35), P["sign"])
    stage = w.find("Stage")
    shape(stage, "Platform", "Box", (0, -0.8, 0), (4, 0.4, 4), P["stage"], shadows=False)
    zone_floor(stage, "Keep", [4, 3, 4], "#ff3b30", alpha=0.35, height=0.58)

    person(w.find("Teacher"), "teacher", feet=1.0)
    pupils = w.child("Pupils")
    for i, (x, z) in enumerate([(16, 27.3), (19, 30.3), (9, 33.3), (19, 27.3)]):
        figure(pupils, f"Pupil{i}", ["friend", "jogger", "walker", "picnic"][i], (x, 0, z), gait=False,
               controller="anims/seated.json")

    bake(s, "school")
    clear(L, [(0, 0), (0, 12), (0, 24), (12, 24), (12, 36)], margin=1.0)
