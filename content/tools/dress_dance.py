"""Level 7, the dance off: a club with a chequered floor, four big pads in
front of the player that light with the pad to hit, a dancing crowd, speakers
and coloured lights."""

from art_kit import RENDER, Palette, material, shape
from bake import bake
from dress_common import clear, glow, shell
from figures import figure
from scene_kit import Ref

P = Palette("dance", {
    "floorA": "#2b2140", "floorB": "#3b2d5c", "wall": "#1d1a2b", "speaker": "#141414", "cone": "#3a3a3a",
    "bar": "#5e3a8c", "stage": "#29203d", "truss": "#8a8a9a",
    "ball": ("#e8e8ff", {"emissive": [0.7, 0.7, 0.9]}),
})
PADS = [("#b04dff", "Left"), ("#2f9bff", "Up"), ("#31e27b", "Down"), ("#ff8a1f", "Right")]


def dress(L):
    shell(L, "#120e1c", horizon="#2a1f45", top="#0b0814", sun_euler=(60, 20, 0), sun_colour=(0.85, 0.75, 1.0),
          intensity=0.7, ambient=(0.3, 0.25, 0.4), fog_end=120)
    w = L.world
    s = w.child("Scenery")
    for i in range(-3, 4):
        for j in range(-2, 5):
            shape(s, f"Tile{i}_{j}", "Box", (i * 2, -0.08, j * 2), (1.96, 0.04, 1.96),
                  P["floorA" if (i + j) % 2 else "floorB"], shadows=False)
    for name, (x, z, sx, sz) in {"Back": (0, 14, 24, 0.5), "West": (-12, 4, 0.5, 20), "East": (12, 4, 0.5, 20)}.items():
        shape(s, f"Wall{name}", "Box", (x, 3, z), (sx, 6, sz), P["wall"], solid=True)
    shape(s, "Stage", "Box", (0, 0.3, 11), (12, 0.6, 4), P["stage"])
    shape(s, "Bar", "Box", (-10, 0.6, 4), (1.2, 1.2, 8), P["bar"], solid=True)
    for side in (-1, 1):
        g = s.child(f"Speaker{'L' if side < 0 else 'R'}", pos=(side * 7, 0, 11.5))
        shape(g, "Cab", "Box", (0, 1.4, 0), (1.6, 2.8, 1.2), P["speaker"])
        for k, y in enumerate((0.8, 2.0)):
            shape(g, f"Woofer{k}", "Cylinder", (0, y, -0.62), (0.9, 0.03, 0.9), P["cone"], euler=(90, 0, 0))
        shape(s, f"Truss{side}", "Box", (side * 5.5, 3.5, 10), (0.2, 7, 0.2), P["truss"])
    shape(s, "TrussTop", "Box", (0, 6.9, 10), (11.2, 0.2, 0.2), P["truss"])
    lights = w.child("Lights")
    for i, (colour, _) in enumerate(PADS):
        x = -4.5 + 3 * i
        shape(lights, f"Spot{i}", "Cone", (x, 6.5, 10), (0.5, 0.6, 0.5), glow(f"spot_{i}", colour), euler=(180, 0, 0),
              shadows=False)
        if RENDER and i in (0, 3):
            lights.child(f"Lamp{i}", pos=(x, 4, 6)).c("Light", lightType="Point",
                                                      color=[int(colour[k:k + 2], 16) / 255 for k in (1, 3, 5)] + [1],
                                                      intensity=1.5, range=12)
    shape(lights, "MirrorBall", "Sphere", (0, 5.5, 5), (0.9, 0.9, 0.9), P["ball"], shadows=False)

    # The four pads, lit with their buttons on screen.
    pads = w.child("Pads")
    for i, (colour, label) in enumerate(PADS):
        rgb = [int(colour[k:k + 2], 16) / 255 for k in (1, 3, 5)]
        lit = material(f"pad_{label}_lit", rgb, emissive=rgb)
        dim = material(f"pad_{label}_dim", [c * 0.35 for c in rgb])
        p = shape(pads, f"Pad{label}", "Box", (-2.7 + 1.8 * i, -0.03, 2.6), (1.6, 0.1, 1.6), dim, shadows=False)
        p.c("DancePadLight", face=Ref(L.ui.find(f"DanceCanvas/Pad{i}"), "Image"), litMaterial=lit, dimMaterial=dim)

    crowd = w.child("Crowd")
    roles = ["friend", "jogger", "walker", "picnic", "ally", "teacher", "vendor", "guard"]
    for i, (x, z, yaw) in enumerate([(-6, 6, 120), (-4.5, 8.5, 150), (4.5, 8.5, 210), (6, 6, 240), (-7, 2, 90),
                                     (7, 2, 270), (-2.5, 9.5, 170), (2.5, 9.5, 190)]):
        figure(crowd, f"Dancer{i}", roles[i], (x, 0, z), yaw=yaw, gait=False, controller="anims/crowd.json")

    bake(s, "club")
    clear(L, [(0, 0), (0, 1)], margin=1.0)
