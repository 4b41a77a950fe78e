"""Level 1, the market: a paved square between shop fronts, stalls under
striped awnings, the vendor, the gate guard and the shop at the end."""

from art_kit import Palette, building, crate, group, lamp, material, hexrgb, shape, stall, tree
from bake import bake
from dress_common import clear, person, shell
from figures import figure

P = Palette("market", {
    "paving": "#d9c7a3", "street": "#b8a07a", "wall": "#e8d9b8", "wall2": "#d98e5f", "wall3": "#9fc2a8",
    "roof": "#a4513a", "window": "#5a7fa3", "door": "#6b4226", "wood": "#8a5a36", "cloth": "#d6453d",
    "cloth2": "#2f8fbf", "cloth3": "#f2b134", "fruit": "#e85d3a", "veg": "#6fbf4a", "lemon": "#f5d33b",
    "trunk": "#6b4a2f", "leaves": "#4f9a45", "metal": "#444a52", "lampglow": ("#ffe9a8", {"emissive": [0.9, 0.8, 0.5]}),
    "crate": "#b07d45",
})


def dress(L):
    shell(L, "#cdbb95", horizon="#bfe3f5", top="#4a90d9")
    L.intro_camera.pos = (12, 16, 8)  # the orbit round the square passes over the roofs, not through them
    w = L.world
    town = w.child("Scenery")
    shape(town, "Square", "Box", (12, -0.08, 36), (44, 0.04, 84), P["paving"], shadows=False)
    # Shop fronts down both sides of the square.
    walls = [P["wall"], P["wall2"], P["wall3"]]
    for i, z in enumerate(range(2, 78, 13)):
        building(town, f"WestHouse{i}", (-12, z), (7, 6 + (i % 3) * 1.5, 11), walls[i % 3], P["roof"], P["window"],
                 P["door"], yaw=90, door_side=1)
        building(town, f"EastHouse{i}", (38, z), (7, 5 + ((i + 1) % 3) * 1.5, 11), walls[(i + 1) % 3], P["roof"],
                 P["window"], P["door"], yaw=-90, door_side=1)
    # The shop the crate goes to closes the square's far end.
    building(town, "Shop", (0, 84), (12, 6, 8), P["wall2"], P["roof"], P["window"], P["door"], door_side=-1)
    shape(town, "ShopSign", "Box", (0, 4.6, 79.9), (5, 0.9, 0.15), P["cloth3"], shadows=False)

    # Stalls: the vendor's beside the crate, more around the square's middle.
    # The two materials whose textures the market script swaps.
    cloths = [material("Awning", hexrgb("#d6453d")), material("StallCloth", hexrgb("#2f8fbf"), texture="ClothPlain"),
              P["cloth3"]]
    goods = [P["fruit"], P["veg"], P["lemon"]]
    for i, (x, z, yaw) in enumerate([(29, 25, -90), (29, 32, -90), (12, 28, 0), (5, 38, 90), (30, 45, -90),
                                     (-4, 47, 90), (22, 55, 180)]):
        stall(town, f"Stall{i}", (x, z), cloths[i % 3], P["wood"], goods[i:] + goods[:i], yaw=yaw)
    for i, (x, z) in enumerate([(27, 21), (31, 21), (27.5, 29), (-5, 12), (10, 60)]):
        crate(town, f"Crate{i}", (x, z), P["crate"], size=0.7, solid=True, yaw=15 * i)
    for i, (x, z) in enumerate([(-5, 25), (-5, 58), (31, 62), (31, 8), (16, 70)]):
        tree(town, f"Tree{i}", (x, z), P["trunk"], P["leaves"], height=4.5)
    for i, (x, z) in enumerate([(-5, 4), (-5, 36), (30, 15), (30, 38), (6, 70)]):
        lamp(town, f"Lamp{i}", (x, z), P["metal"], P["lampglow"])

    # The vendor by the first checkpoint, the guard at the gate, a few shoppers.
    people = w.child("People")
    figure(people, "Vendor", "vendor", (11, 0, 18), yaw=-120, hat=True)
    figure(people, "GateGuard", "guard", (19, 0, 46), yaw=-120, hat=True)
    crowd = w.find("IntroCrowd")
    for i, (x, z, yaw) in enumerate([(0, 0, 20), (1.5, 0.8, 200), (-1.2, 1.5, 120), (2.5, -1, 300)]):
        figure(crowd, f"Shopper{i}", ["walker", "jogger", "picnic", "friend"][i], (x, 0, z), yaw=yaw)
    figure(people, "Browser", "walker", (14, 0, 32), yaw=180)

    # The crate on the stall and the one the player carries; the pick-up sparkle.
    shape(w.find("CrateOnStall"), "Box", "Box", (0, 0.1, 0), (0.6, 0.5, 0.6), P["crate"])
    shape(L.player.find("CarriedCrate"), "Box", "Box", (0, 0.2, 0), (0.55, 0.45, 0.55), P["crate"])
    spark = material("sparkle", [1, 0.9, 0.4], emissive=[1, 0.85, 0.3], unlit=True)
    for i, (x, y, z) in enumerate([(0.3, 0.4, 0), (-0.3, 0.7, 0.2), (0, 1.0, -0.3)]):
        shape(w.find("Effects/Sparkle"), f"Spark{i}", "Sphere", (x, y, z), (0.15, 0.15, 0.15), spark, shadows=False)

    bake(town, "market")
    clear(L, [(0, 0), (0, 8), (8, 16), (16, 16), (24, 24), (24, 36), (16, 44), (8, 52), (2, 58), (0, 62), (0, 74)])
