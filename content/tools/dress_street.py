"""Level 4, the street fight: a city street with pavements and shop fronts
opening on a square with the flag's plinth; the gang in red, your buddy in
green, each with a health bar over the head."""

from art_kit import Palette, building, crate, lamp, road, shape, tree
from bake import bake
from dress_common import clear, person, shell, zone_floor
from scene_kit import Ref, tf

P = Palette("street", {
    "asphalt": "#4b4f57", "pavement": "#a7a39a", "kerb": "#d0ccc2", "line": "#f4f1e8", "wall": "#c78c6d",
    "wall2": "#8fa3b8", "wall3": "#d6c27a", "roof": "#3f3a3a", "window": "#2d4a66", "door": "#4e342e",
    "square": "#b7ab96", "plinth": "#8d8577", "pole": "#d9d9d9", "flag": "#2f6fdf", "folded": "#2f6fdf",
    "bin": "#2e7d32", "trunk": "#5d4037", "leaves": "#558b2f", "metal": "#37474f",
    "lampglow": ("#ffe9a8", {"emissive": [0.9, 0.8, 0.5]}),
    "barback": ("#1b1b1b", {"unlit": True}), "barfill": ("#e53935", {"unlit": True, "emissive": [0.8, 0.1, 0.1]}),
    "barally": ("#43a047", {"unlit": True, "emissive": [0.1, 0.7, 0.2]}),
})


def health_bar(o, fill_mat, height=2.3):
    """A bar over a character's head showing its health (KitStatusDisplay keeps it filled and facing
    the camera, and makes the figure flinch when hit)."""
    bar = o.child("HealthBar", pos=(0, height - 1.0, 0))
    shape(bar, "Back", "Box", (0, 0, 0.01), (1.04, 0.16, 0.02), P["barback"], shadows=False)
    fill = bar.child("Fill")
    shape(fill, "Face", "Box", (0.5, 0, 0), (1.0, 0.12, 0.03), fill_mat, shadows=False)
    fill.pos = (-0.5, 0, 0)
    o.c("KitStatusDisplay", bar=tf(bar), fill=tf(fill))


def dress(L):
    shell(L, "#6d6a64", horizon="#e9d8c4", top="#6f8fb5", sun_euler=(40, 60, 0), sun_colour=(1, 0.9, 0.78))
    w = L.world
    s = w.child("Scenery")
    road(s, "Street", (0, -10), (0, 24), 10, P["asphalt"], y=-0.06)
    for z in range(-8, 22, 4):
        shape(s, f"Line{z}", "Box", (0, -0.055, z), (0.2, 0.02, 2), P["line"], shadows=False)
    for side in (-1, 1):
        shape(s, f"Pavement{side}", "Box", (side * 8, 0.0, 7), (6, 0.2, 34), P["pavement"], shadows=False)
    shape(s, "Square", "Box", (0, -0.06, 34), (30, 0.04, 20), P["square"], shadows=False)
    walls = [P["wall"], P["wall2"], P["wall3"]]
    for i, z in enumerate(range(-6, 24, 10)):
        for side in (-1, 1):
            building(s, f"Block{'W' if side < 0 else 'E'}{i}", (side * 15, z), (9, 8 + 2 * ((i + side) % 3), 9.5),
                     walls[(i + (side > 0)) % 3], P["roof"], P["window"], P["door"], yaw=90 * side, door_side=1)
    for side in (-1, 1):
        building(s, f"Corner{'W' if side < 0 else 'E'}", (side * 22, 36), (10, 10, 16), walls[side % 3], P["roof"],
                 P["window"], P["door"], yaw=90 * side, door_side=1)
    building(s, "TownHall", (0, 50), (18, 9, 8), P["wall3"], P["roof"], P["window"], P["door"], door_side=-1)
    shape(s, "Plinth", "Cylinder", (2, 0.15, 32), (2.4, 0.15, 2.4), P["plinth"], shadows=False)
    for i, (x, z) in enumerate([(-9, -2), (-9, 14), (9, 6), (9, 20)]):
        lamp(s, f"Lamp{i}", (x, z), P["metal"], P["lampglow"], height=4.5)
    for i, (x, z) in enumerate([(-12, 30), (12, 30), (-12, 40), (12, 40)]):
        tree(s, f"Tree{i}", (x, z), P["trunk"], P["leaves"], height=5)
    for i, (x, z) in enumerate([(-9.5, 4), (9.5, 12)]):
        crate(s, f"Bin{i}", (x, z), P["bin"], size=0.9, solid=True)

    # The flag: folded on the plinth, then the pole with its cloth that the flag script raises.
    shape(w.find("FlagFolded"), "Cloth", "Box", (0, 0.35, 0), (0.8, 0.15, 0.5), P["folded"])
    pole = w.find("FlagPole")
    shape(pole, "Pole", "Cylinder", (0, 2.5, 0), (0.12, 2.5, 0.12), P["pole"])
    shape(pole, "Knob", "Sphere", (0, 5.05, 0), (0.22, 0.22, 0.22), P["plinth"])
    cloth = pole.find("Cloth")
    cloth.pos = (0, 0.6, 0)
    shape(cloth, "Flag", "Box", (0.75, 0, 0), (1.4, 0.9, 0.04), P["flag"])
    next(f for t, f in cloth.comps if t == "Animator").update(controller="anims/flag.json")
    spark = w.find("Effects/Sparkle")
    for i, (x, y) in enumerate([(0.5, 1), (-0.4, 1.6), (0.2, 2.3)]):
        shape(spark, f"Star{i}", "Sphere", (x, y, 0), (0.2, 0.2, 0.2), P["lampglow"], shadows=False)

    buddy = w.find("Buddy")
    person(buddy, "ally", feet=1.0)
    health_bar(buddy, P["barally"])
    for name, role in (("Thug1", "enemy"), ("Thug2", "enemy"), ("Boss", "boss")):
        foe = w.find("Gang/" + name)
        person(foe, role, feet=1.0, hat=name == "Boss")
        health_bar(foe, P["barfill"], height=2.5 if name == "Boss" else 2.3)

    bake(s, "street")
    # The bot fights where the gang stands: keep the street's middle open.
    clear(L, [(-6, -4), (-6, 36)], [(6, -4), (6, 36)], [(0, 0), (0, 32)], margin=1.0)
