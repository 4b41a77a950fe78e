"""Level 2, the park: lawns and sand paths, trees, benches at the joggers'
turns, a fountain, the picnic, the pond with its ducks, and the gate."""

from art_kit import Palette, bench, fence, group, lamp, road, round_tree, shape, tree
from bake import bake
from dress_common import animal, birdify, clear, person, shell, zone_floor

P = Palette("park", {
    "path": "#e3cf9b", "trunk": "#6e4b2f", "leaves": "#3f9446", "leaves2": "#77b84a", "wood": "#9a6435",
    "metal": "#3e454d", "stone": "#b9b4aa", "water": ("#3d8fd1", {"alpha": 0.85, "transparent": True}),
    "blanket": "#d9534f", "bread": "#d9a35b", "bone": "#f1ead8", "ball": "#ff5a36", "gate": "#5b3d26",
    "flower": "#f06292", "flower2": "#ffd54f", "hedge": "#2f7a3a",
    "lampglow": ("#fff2c4", {"emissive": [0.9, 0.85, 0.6]}),
})
ZONE_COLOURS = {"HelloZone": "#4fc3f7", "DogZone": "#ffb74d", "PicnicZone": "#aed581", "CatZone": "#ce93d8",
                "BreadZone": "#ffe082", "DuckZone": "#80deea", "GateZone": "#bcaaa4"}


def dress(L):
    shell(L, "#7cc35a", horizon="#cdeefc", top="#5aa7e6", sun_euler=(55, -40, 0))
    w = L.world
    park = w.child("Scenery")
    for i, (a, b) in enumerate([((0, -4), (0, 10)), ((0, 10), (10, 20)), ((10, 20), (20, 30)),
                                ((20, 30), (20, 66)), ((-20, 10), (-20, 40)), ((-20, 10), (0, 10)),
                                ((-20, 40), (20, 40)), ((20, 20), (40, 20))]):
        road(park, f"Path{i}", a, b, 3.2, P["path"], y=-0.07)
    # Trees around the lawns, off the paths.
    for i, (x, z) in enumerate([(-8, 0), (-12, 22), (-28, 18), (-28, 34), (6, 30), (8, 44), (-6, 52), (34, 8),
                                (46, 30), (30, 36), (-30, 50), (12, 2), (-10, 34), (42, 48)]):
        (tree if i % 2 else round_tree)(park, f"Tree{i}", (x, z), P["trunk"], P["leaves" if i % 3 else "leaves2"],
                                         height=4 + (i % 3))
    for i, (x, z) in enumerate([(-8, 5), (8, 56), (32, 44), (-2, 44), (26, 14)]):
        shape(park, f"Bush{i}", "Sphere", (x, 0.4, z), (1.8, 1.0, 1.6), P["hedge"])
        shape(park, f"Flowers{i}", "Box", (x + 1.4, 0.05, z), (0.9, 0.1, 0.9), P["flower" if i % 2 else "flower2"])
    bench(park, "BenchA", (-22.5, 10), P["wood"], P["metal"], yaw=90)
    bench(park, "BenchB", (-22.5, 40), P["wood"], P["metal"], yaw=90)
    # The fountain the ducks and joggers walk to (their patrol point is its middle; agents pass).
    f = group(park, "Fountain", (44, 0, 20))
    shape(f, "Basin", "Cylinder", (0, 0.3, 0), (4, 0.3, 4), P["stone"])
    shape(f, "Column", "Cylinder", (0, 1.2, 0), (0.5, 0.9, 0.5), P["stone"])
    shape(f, "Bowl", "Cone", (0, 2.2, 0), (1.6, -0.5, 1.6), P["stone"])
    shape(w, "FountainWater", "Cylinder", (44, 0.55, 20), (3.6, 0.05, 3.6), P["water"], shadows=False)
    for i, (x, z) in enumerate([(-4, 12), (24, 26), (16, 50)]):
        lamp(park, f"Lamp{i}", (x, z), P["metal"], P["lampglow"])
    # The pond past the last checkpoint; the picnic blanket.
    shape(w, "Pond", "Cylinder", (26, -0.06, 76), (22, 0.03, 12), P["water"], shadows=False)
    shape(park, "PondEdge", "Cylinder", (26, -0.08, 76), (23.5, 0.03, 13.5), P["stone"], shadows=False)
    shape(park, "Blanket", "Box", (25, -0.07, 35), (2.4, 0.02, 2), P["blanket"], shadows=False)
    for i in range(6):
        fence(park, f"Fence{i}", (-30 + i * 8, 86), (-22 + i * 8, 86), P["wood"], solid=False)

    # Props the zones swap.
    shape(w.find("Bread"), "Loaf", "Capsule", (0, -0.75, 0), (0.25, 0.18, 0.25), P["bread"], euler=(0, 0, 90))
    for i, (x, z) in enumerate([(0.2, 0), (-0.2, 0.15), (0, -0.25), (0.3, 0.3)]):
        shape(w.find("Crumbs"), f"Crumb{i}", "Box", (x, 0.03, z), (0.08, 0.05, 0.08), P["bread"], shadows=False)
    shape(w.find("Bone"), "Bone", "Capsule", (0, 0.08, 0), (0.1, 0.22, 0.1), P["bone"], euler=(0, 0, 90))
    shape(w.find("Ball"), "Ball", "Sphere", (0, 0, 0), (1, 1, 1), P["ball"])
    for side, x in (("GateShut", 0), ("GateOpen", 0)):
        g = w.find(side)
        yaw = 0 if side == "GateShut" else 80
        leaf = g.child("Leaf", euler=(0, yaw, 0))
        shape(leaf, "Bars", "Box", (1, -0.45, 0), (2, 1.1, 0.1), P["gate"])
        shape(leaf, "Post", "Box", (0, -0.35, 0), (0.15, 1.3, 0.15), P["gate"])

    # The characters: the friend, the picnicker, the joggers, the dog, the cat, the birds.
    person(w.find("Friend"), "friend", feet=1.0)
    person(w.find("Picnicker"), "picnic", feet=1.0)
    person(w.find("Walkers/Jogger1"), "jogger", feet=0)
    person(w.find("Walkers/Jogger2"), "walker", feet=0)
    animal(w.find("Dog"), P["bread"], P["bone"], size=1.0)
    animal(w.find("Cat"), P["metal"], P["bone"], size=0.7)
    birdify(w.find("MotherDuck"), P["bone"], P["flower2"], size=1.4)
    for i in range(5):
        birdify(w.find(f"Walkers/Duck{i}"), P["bone"] if i % 2 else P["trunk"], P["flower2"])
    birdify(w.find("Pigeon"), P["stone"], P["flower"], size=0.8)

    # Target zones, coloured by what they wake.
    for z in w.find("Zones").children:
        zone_floor(z, "Patch", [2, 3, 2], ZONE_COLOURS[z.name], alpha=0.35)

    bake(park, "park")
    clear(L, [(0, 0), (0, 10), (10, 20), (20, 30), (20, 62)])
