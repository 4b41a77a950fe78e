"""Level 8, the harbour race: quays and water, the bridge, the docks with
containers and cranes, boats, the start banner and the chequered finish."""

from art_kit import Palette, crate, lamp, road, shape
from bake import bake
from dress_common import clear, event_shot, glow, shell
from figures import car_body, humanoid_rig

P = Palette("harbour", {
    "quay": "#b9b2a5", "asphalt": "#4a4e55", "line": "#f1f1f1", "water": ("#2d7fb8", {"alpha": 0.9,
                                                                                        "transparent": True}),
    "deck": "#8d8d8d", "rail": "#e0e0e0", "pier": "#6d5c4b", "c1": "#c0392b", "c2": "#2471a3", "c3": "#f1c40f",
    "c4": "#27ae60", "crane": "#f39c12", "hull": "#ecf0f1", "hull2": "#34495e", "cabin": "#d35400",
    "check": "#111111", "white": "#fafafa", "metal": "#37474f", "paint": "#1e88e5", "rival": "#fdd835",
    "trim": "#9e9e9e", "glass": "#90caf9", "tyre": "#1c1c1c", "banner": "#e53935",
    "headlight": ("#fff6d5", {"emissive": [1, 0.95, 0.8]}),
    "lampglow": ("#ffe9a8", {"emissive": [0.9, 0.8, 0.5]}),
})


def dress(L):
    shell(L, None, horizon="#cfe8f7", top="#3d8ad6", sun_euler=(42, -35, 0), fog_end=320)
    w = L.world
    s = w.child("Scenery")
    shape(w, "Sea", "Box", (15, -0.09, 90), (260, 0.02, 340), P["water"], shadows=False)
    # Quays: the start, the docks and the finish stand on land; the bridge crosses the water between.
    for name, (x, z, sx, sz) in {"StartQuay": (0, 10, 60, 64), "Docks": (30, 125, 70, 70),
                                 "FinishQuay": (30, 185, 70, 40)}.items():
        shape(s, name, "Box", (x, -0.06, z), (sx, 0.04, sz), P["quay"], shadows=False)
    road(s, "StartRoad", (0, -35), (0, 42), 10, P["asphalt"], y=-0.03)
    road(s, "Bridge", (0, 40), (0, 80), 10, P["deck"], y=-0.025)
    road(s, "DockRoad", (0, 80), (30, 112), 12, P["asphalt"], y=-0.03)
    road(s, "FinishRoad", (30, 100), (30, 192), 12, P["asphalt"], y=-0.03)
    for side in (-1, 1):
        shape(s, f"Rail{side}", "Box", (side * 5.2, 0.55, 60), (0.15, 0.12, 40), P["rail"])
        for k in range(9):
            shape(s, f"RailPost{side}_{k}", "Box", (side * 5.2, 0.3, 42 + 4.5 * k), (0.15, 0.6, 0.15), P["rail"])
            shape(s, f"Pier{side}_{k}", "Cylinder", (side * 4, -1.5, 42 + 4.5 * k), (0.8, 1.45, 0.8), P["pier"],
                  shadows=False)
    # Containers stacked on the docks, well off the road.
    cols = [P["c1"], P["c2"], P["c3"], P["c4"]]
    for i, (x, z, yaw) in enumerate([(48, 110, 0), (48, 118, 0), (52, 128, 90), (10, 130, 0), (8, 142, 90),
                                     (50, 140, 0), (12, 118, 15), (-2, 100, 90)]):
        for level in range(1 + i % 2):
            shape(s, f"Container{i}_{level}", "Box", (x, 1.3 + 2.6 * level, z), (2.5, 2.6, 6), cols[(i + level) % 4],
                  euler=(0, yaw, 0) if yaw else None, solid=level == 0)
    for i, (x, z) in enumerate([(58, 120), (4, 150)]):
        g = s.child(f"Crane{i}", pos=(x, 0, z))
        for lx in (-2, 2):
            shape(g, f"Leg{lx}", "Box", (lx, 6, 0), (0.5, 12, 0.5), P["crane"], solid=True)
        shape(g, "Beam", "Box", (0, 12.2, -4), (5, 0.6, 14), P["crane"])
        shape(g, "Cab", "Box", (0, 11, 1), (2, 1.6, 2), P["cabin"])
    for i, (x, z, yaw) in enumerate([(-18, 60, 10), (22, 62, -20), (70, 100, 80), (-20, 170, 0)]):
        g = s.child(f"Boat{i}", pos=(x, 0, z), euler=(0, yaw, 0))
        shape(g, "Hull", "Box", (0, 0.3, 0), (3, 1.2, 8), P["hull" if i % 2 else "hull2"])
        shape(g, "Bow", "Cone", (0, 0.3, 4.6), (3, 1.4, 1.2), P["hull" if i % 2 else "hull2"], euler=(90, 0, 0))
        shape(g, "Cabin", "Box", (0, 1.5, -1), (2, 1.4, 3), P["cabin"])
    for i, (x, z) in enumerate([(-6, 0), (-6, 24), (-7, 100), (22, 150), (38, 170)]):
        lamp(s, f"Lamp{i}", (x, z), P["metal"], P["lampglow"], height=5)

    # The start banner (the intro turns it off) and the finish line.
    banner = w.find("StartBanner")
    banner.pos = (0, 0, 4)
    for side in (-1, 1):
        shape(banner, f"Post{side}", "Box", (side * 6, 2.5, 0), (0.3, 5, 0.3), P["metal"])
    shape(banner, "Cloth", "Box", (0, 4.6, 0), (12, 1, 0.1), P["banner"])
    finish = w.find("FinishLine")
    for side in (-1, 1):
        shape(finish, f"Post{side}", "Box", (side * 6.5, 1.5, 0), (0.4, 5, 0.4), P["metal"])
    for k in range(12):
        for row in range(2):
            shape(finish, f"Check{k}_{row}", "Box", (-5.5 + k, 3.3 + 0.5 * row, 0), (1, 0.5, 0.1),
                  P["check" if (k + row) % 2 else "white"], shadows=False)
            shape(finish, f"Floor{k}_{row}", "Box", (-5.5 + k, -0.96, -0.5 + row), (1, 0.03, 1),
                  P["check" if (k + row) % 2 else "white"], shadows=False)

    car_body(L.car, P["paint"], P["trim"], P["glass"], P["tyre"], P["headlight"])
    driver = L.car.find("Driver")
    driver.pos = (-0.45, -0.85, -0.2)
    humanoid_rig(driver, "player", scale=0.9)
    driver.c("Animator", controller="anims/seated.json")
    event_shot(L, L.car)  # the race ends at the wheel
    rival = L.root.find("Rival")
    car_body(rival, P["rival"], P["trim"], P["glass"], P["tyre"], P["headlight"])

    bake(s, "harbour")
    clear(L, [(0, 0), (0, 60), (30, 110), (30, 125), (30, 170), (30, 185)], margin=4.0)
    clear(L, [(5, 0), (30, 180)], [(-10, -30), (0, 0)], margin=2.0)
