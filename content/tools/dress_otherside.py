"""Level 6, the other side: a little town whose gate opens a portal into a
cave of crystals, a portal back, and two ways out - the lit exit arch and the
trapdoor marked in red."""

from art_kit import RENDER, Palette, building, lamp, round_tree, shape, sky, sun, tree
from bake import bake
from dress_common import clear, glow, ring, shell, zone_floor
from figures import figure
from scene_kit import asset

P = Palette("otherside", {
    "cobble": "#9c9486", "grass": "#7fae5a", "wall": "#e6d3b3", "wall2": "#b7c9a8", "roof": "#6d3b2a",
    "window": "#46627d", "door": "#5b3a24", "trunk": "#5d4037", "leaves": "#689f38", "metal": "#3c3f44",
    "rock": "#6a6280", "rock2": "#857aa0", "cavefloor": "#4a4358", "hatch": "#3b1f1f", "danger": "#d32f2f",
    "lampglow": ("#ffe6a0", {"emissive": [0.9, 0.8, 0.5]}),
    "crystal": ("#5ef2ff", {"emissive": [0.3, 0.9, 1.0]}), "crystal2": ("#c77dff", {"emissive": [0.7, 0.4, 1.0]}),
})
PORTAL = "#b04dff"


def portal(o, colour=PORTAL, height=1.0):
    """An arch standing over a link, with a swirling glow inside it."""
    if RENDER:
        a = o.child("Arch", pos=(0, -height, 0))
        a.c("MeshRenderer", mesh=asset("arch"), material=P["rock2"])
    shape(o, "Glow", "Cylinder", (0, -height + 1.9, 0), (3.9, 0.05, 3.6), glow(f"portal_{colour[1:]}", colour, 0.55),
          euler=(90, 0, 0), shadows=False)


def dress(L):
    w = L.world
    town, cave = w.find("Town"), w.find("Cave")
    shell(L, None, horizon="#f3d9b1", top="#7aa6d8", sun_euler=(45, 20, 0), env=town)
    sky(cave, "#07060d", "#1c1630", fog_end=70)
    sun(cave, (60, 30, 0), (0.7, 0.65, 1.0), 0.9, (0.34, 0.3, 0.5))

    t = town.child("Scenery")
    shape(t, "Ground", "Box", (0, -0.15, 25), (80, 0.1, 90), P["grass"], shadows=False)
    shape(t, "Street", "Box", (0, -0.09, 24), (8, 0.04, 50), P["cobble"], shadows=False)
    shape(t, "Plaza", "Box", (6, -0.085, 40), (24, 0.04, 14), P["cobble"], shadows=False)
    walls = [P["wall"], P["wall2"]]
    for i, z in enumerate(range(-4, 34, 9)):
        for side in (-1, 1):
            building(t, f"House{'W' if side < 0 else 'E'}{i}", (side * 10, z), (7, 5 + (i + side) % 3, 8),
                     walls[(i + side) % 2], P["roof"], P["window"], P["door"], yaw=90 * side, door_side=1)
    building(t, "Chapel", (-14, 46), (8, 9, 10), P["wall"], P["roof"], P["window"], P["door"], yaw=90)
    for i, (x, z) in enumerate([(-5, 38), (20, 34), (22, 48), (-6, 52)]):
        (tree if i % 2 else round_tree)(t, f"Tree{i}", (x, z), P["trunk"], P["leaves"], height=4.5)
    for i, (x, z) in enumerate([(-4.5, 8), (4.5, 20), (-4.5, 30)]):
        lamp(t, f"Lamp{i}", (x, z), P["metal"], P["lampglow"])

    folk = town.child("Townsfolk")
    figure(folk, "Baker", "vendor", (-5.5, 0, 12), yaw=90, hat=True, gait=False)
    figure(folk, "Walker", "walker", (6, 0, 36), yaw=200, gait=False)
    figure(folk, "Child", "friend", (8, 0, 42), yaw=240, scale=0.75, gait=False)

    c = cave.child("Scenery")
    shape(c, "Floor", "Box", (0, -0.08, 12), (22, 0.1, 40), P["cavefloor"], shadows=False)
    for i, z in enumerate(range(-6, 32, 5)):
        for side in (-1, 1):
            h = 4 + (i * 7 + side) % 3
            shape(c, f"Wall{'W' if side < 0 else 'E'}{i}", "Box", (side * (7 + (i % 2)), h / 2, z),
                  (3 + (i % 3), h, 5.2), P["rock" if i % 2 else "rock2"], euler=(0, 8 * side * (i % 3), 0), solid=True)
    shape(c, "BackWall", "Box", (0, 3, 33), (20, 6, 3), P["rock"], solid=True)
    shape(c, "FrontWall", "Box", (0, 3, -8), (20, 6, 3), P["rock"], solid=True)
    for i, (x, z, h) in enumerate([(-4, 4, 1.6), (4.5, 9, 2.2), (-4.5, 14, 1.2), (4, 26, 1.8), (-3.5, 24, 2.4)]):
        shape(c, f"Stalagmite{i}", "Cone", (x, h / 2, z), (0.9, h, 0.9), P["rock2"])
    crystals = cave.child("Crystals")
    for i, (x, z) in enumerate([(-5.2, 2), (5.2, 6), (-5.5, 11), (5.4, 17), (-5, 21), (5, 28)]):
        shape(crystals, f"Crystal{i}", "Cone", (x, 0.9, z), (0.8, 2.0, 0.8), P["crystal" if i % 2 else "crystal2"],
              euler=(0, 0, 12 if i % 2 else -12), shadows=False)

    chain = L.mission.find("Portals")
    portal(chain.find("PortalA"))
    portal(chain.find("PortalB"))
    ring(chain.find("Home"), [3, 3, 3], colour="#4cff7a")
    exit_zone, trap = w.find("ExitGate"), w.find("Trapdoor")
    if RENDER:
        a = exit_zone.child("Arch", pos=(0, -1, 0))
        a.c("MeshRenderer", mesh=asset("arch"), material=P["wall2"])
    shape(exit_zone, "Glow", "Cylinder", (0, 0.9, 0), (3.9, 0.05, 3.6), glow("exit_glow", "#4cff7a", 0.4),
          euler=(90, 0, 0), shadows=False)
    zone_floor(exit_zone, "Mat", [4, 3, 2], "#4cff7a", alpha=0.5)
    shape(trap, "Hatch", "Box", (0, -1.05, 0), (2.6, 0.08, 2.6), P["hatch"], shadows=False)
    zone_floor(trap, "Warning", [3, 3, 3], "#ff3b30", alpha=0.45)
    for i, yaw in enumerate((45, -45)):
        shape(trap, f"Cross{i}", "Box", (0, -0.98, 0), (2.4, 0.05, 0.3), P["danger"], euler=(0, yaw, 0), shadows=False)

    bake(t, "town")
    bake(c, "cave")
    clear(L, [(0, 0), (0, 3), (0, 15)], [(0, 26), (0, 30), (0, 45)], margin=1.2)
    # In the cave: from the entry to the portal back.
    clear(L, [(100, 0), (100, 20)], margin=1.2)
