"""Level 5, the garage job: a street at dusk turning to night, the car, and
the workshop garage with its up-and-over door and the office corner."""

from art_kit import Palette, building, crate, lamp, road, shape, sky, sun, tree
from bake import bake
from dress_common import clear, find_comp, shell
from figures import car_body, figure, humanoid_rig

P = Palette("garage", {
    "asphalt": "#44484f", "kerb": "#bdb8ae", "line": "#f0e6c8", "pavement": "#9e9a91", "wall": "#b0b8c0",
    "wall2": "#d7a86e", "wall3": "#8e7cc3", "roof": "#37393d", "window": "#33506e", "door": "#5d4037",
    "floor": "#8d8f91", "shed": "#c9cdd2", "panel": "#e0a030", "stripe": "#222222", "bench": "#6d4c41",
    "tyre": "#1e1e1e", "paint": "#e53935", "trim": "#9e9e9e", "glass": "#8ecae6", "desk": "#795548",
    "trunk": "#5d4037", "leaves": "#4f7f3a", "metal": "#3a3f45",
    "headlight": ("#fff6d5", {"emissive": [1, 0.95, 0.8]}),
    "lampglow": ("#ffd27a", {"emissive": [1, 0.8, 0.4]}),
    "nightwin": ("#ffcc66", {"emissive": [0.9, 0.7, 0.3]}),
})


def dress(L):
    day, night = L.world.find("DayStreet"), L.world.find("NightStreet")
    shell(L, "#6b7b5a", horizon="#f6c89a", top="#5e7fb8", sun_euler=(22, -60, 0), sun_colour=(1, 0.8, 0.6),
          intensity=1.0, env=day)
    sky(night, "#0b1633", "#2b3a67", fog_end=180)
    sun(night, (35, 40, 0), (0.55, 0.65, 1.0), 0.45, (0.16, 0.18, 0.3))
    w = L.world
    s = w.child("Scenery")
    road(s, "Street", (0, -30), (0, 52), 9, P["asphalt"], y=-0.06)
    for z in range(-26, 50, 5):
        shape(s, f"Line{z}", "Box", (0, -0.055, z), (0.18, 0.02, 2.2), P["line"], shadows=False)
    for side in (-1, 1):
        shape(s, f"Pavement{side}", "Box", (side * 7, 0.0, 10), (5, 0.2, 80), P["pavement"], shadows=False)
    walls = [P["wall"], P["wall2"], P["wall3"]]
    for i, z in enumerate(range(-24, 46, 12)):
        for side in (-1, 1):
            building(s, f"House{'W' if side < 0 else 'E'}{i}", (side * 14, z), (8, 6 + 2 * ((i + side) % 2), 10),
                     walls[(i + (side > 0)) % 3], P["roof"], P["window"], P["door"], yaw=90 * side, door_side=1)
            # Lit windows at night.
            shape(night, f"Glow{'W' if side < 0 else 'E'}{i}", "Box", (side * 9.95, 2.2, z + 2), (0.06, 1.1, 1.0),
                  P["nightwin"], shadows=False)
    for i, (x, z) in enumerate([(-6, -10), (6, 4), (-6, 18), (6, 32), (-6, 44)]):
        lamp(s, f"Lamp{i}", (x, z), P["metal"], P["metal"], height=4.5)
        shape(night, f"LampGlow{i}", "Sphere", (x, 4.65, z), (0.5, 0.5, 0.5), P["lampglow"], shadows=False)
    for i, (x, z) in enumerate([(-9, 0), (9, 14), (-9, 28)]):
        tree(s, f"Tree{i}", (x, z), P["trunk"], P["leaves"], height=5)

    # The garage: front wall with the door's opening, side walls, the back, the office corner.
    g = w.find("Garage")
    shape(s, "GarageFloor", "Box", (-3.5, -0.05, 65), (17, 0.06, 26), P["floor"], shadows=False)
    for name, (x, z, sx, sz) in {"FrontW": (-7.75, 52, 8.5, 0.4), "FrontE": (4.25, 52, 1.5, 0.4),
                                 "West": (-12, 65, 0.4, 26), "East": (5, 65, 0.4, 26), "Back": (-3.5, 78, 17, 0.4),
                                 "Lintel": (0, 4.6, 6.4, 0.4)}.items():
        if name == "Lintel":
            shape(s, "Lintel", "Box", (0, 4.6, 52), (7, 1.2, 0.4), P["shed"])
            continue
        shape(s, f"Wall{name}", "Box", (x, 2.6, z), (sx, 5.2, sz), P["shed"], solid=True)
    shape(s, "GarageRoof", "Box", (-3.5, 5.35, 65), (17.4, 0.3, 26.4), P["roof"])
    shape(s, "GarageSign", "Box", (-7.75, 4.2, 51.75), (5, 0.9, 0.1), P["panel"], shadows=False)
    door = g.find("Door")
    find_comp(door, "Animator").update(controller="anims/garage_door.json")
    panel = door.child("Panel")
    shape(panel, "Sheet", "Box", (0, 0, 0), (6, 4, 0.15), P["panel"])
    for i in range(3):
        shape(panel, f"Stripe{i}", "Box", (0, -1.2 + 1.2 * i, -0.09), (6, 0.12, 0.04), P["stripe"], shadows=False)
    for i, (x, z) in enumerate([(-11, 56), (-11, 58), (3.8, 74)]):
        crate(s, f"Tyres{i}", (x, z), P["tyre"], size=0.9, solid=True)
    bench = shape(s, "Workbench", "Box", (-11, 0.5, 62), (1.2, 1, 4), P["bench"], solid=True)
    shape(s, "OfficeDesk", "Box", (-10.5, 0.45, 69.6), (2.2, 0.9, 1.0), P["desk"], solid=True)
    figure(w, "Manager", "guard", (-10.5, 0, 71), yaw=180)

    # The car: body, cabin and wheels; the driver seen through the windows while the player rides.
    car_body(L.car, P["paint"], P["trim"], P["glass"], P["tyre"], P["headlight"])
    driver = L.car.find("Driver")
    driver.pos = (-0.45, -0.85, -0.2)
    humanoid_rig(driver, "player", scale=0.9)
    driver.c("Animator", controller="anims/seated.json")

    bake(s, "garage")
    clear(L, [(0, -2), (0, 72)], margin=2.5)
    clear(L, [(0, 0), (0, 5)], [(-2.2, 56), (-2.2, 72), (-8, 66)], margin=1.2)
