"""What every dressed level shares: its sky and sun, the ground it stands on,
the player's figure and arrow, the guidance rings on checkpoints, and the
figures given to characters the mission already has."""

from art_kit import RENDER, hexrgb, keep_clear, material, renderer, shape, sky, sun
from figures import bird, humanoid_rig, player_body, quadruped
from scene_kit import Obj, asset, tf

GROUND_TOP = -0.1  # the level's ground collider: centre -0.6, 1 m thick

# Guidance colours: where to go, where not to, portals, the finish.
GO = "#39e6ff"


def glow(name, colour, alpha=1.0, unlit=True):
    rgb = hexrgb(colour)
    return material(name, rgb, alpha=alpha, emissive=[c * 0.9 for c in rgb], unlit=unlit, transparent=alpha < 1)


# Which camera is drawn: the deepest one on (cutscene and event shots come on over the follow camera).
# The quiz camera stays on all level long (the quiz only starts its motion), so it sits below the others.
CAMERA_DEPTH = {"PlayerCamera": 0, "VehicleCamera": 1, "EventCamera": 2, "QuizCam": -1}
SHOT_DEPTH = 3


def set_cameras(L, horizon):
    """Every camera of the level clears to the horizon colour and is one the renderer may draw
    (tagged "MainCamera", with its depth). A camera object that carries another tag for the game
    ("vexacam") keeps it and draws through a child lens, which the game finds in its children."""
    colour = hexrgb(horizon) + [1]
    if not RENDER:
        return
    for o in list(walk(L.root)):
        f = find_comp(o, "Camera")
        if f is None or o.name == "Lens":
            continue
        f.update(clearColor=colour, depth=CAMERA_DEPTH.get(o.name, SHOT_DEPTH), farClipPlane=400)
        if o.tag is None:
            o.tag = "MainCamera"
        elif o.tag == "vexacam" and find_comp(o, "VehicleCamera") is not None:
            o.comps.remove(("Camera", f))
            o.child("Lens", tag="MainCamera").c("Camera", **f)


def walk(o):
    yield o
    for ch in o.children:
        yield from walk(ch)


def find_comp(o, type_name):
    for ty, f in o.comps:
        if ty == type_name:
            return f
    return None


def shell(L, ground_colour, horizon, top, sun_euler=(50, -30, 0), sun_colour=(1, 0.96, 0.88), intensity=1.1,
          ambient=(0.38, 0.4, 0.47), fog_end=260, env=None, ground_size=(200, 260)):
    """Sky, sun and ground (under `env` when the level swaps environments), the player's figure,
    its arrow and the rings of the checkpoints."""
    holder = env if env is not None else L.world
    sky(holder, top, horizon, fog_end=fog_end, fog_start=fog_end * 0.35)
    sun(holder, sun_euler, sun_colour, intensity, ambient)
    if ground_colour:
        shape(L.world, "GroundSurface", "Box", (0, GROUND_TOP - 0.05, 50), (ground_size[0], 0.1, ground_size[1]),
              material(f"ground_{L.n}", hexrgb(ground_colour)), shadows=False)
    set_cameras(L, horizon)
    player_body(L.player)
    arrow(L.player.find("Arrow"))
    event_shot(L, L.player)
    for cp in checkpoints(L):
        ring(cp.find("Marker"), cp_size(cp))


def event_shot(L, subject, at=(3.5, 2.6, 5.5)):
    """The closing shot starts beside and in front of `subject` (the player, or the car it rides)
    and circles it, instead of circling from a fixed spot across the level."""
    start = subject.child("EventShotStart", pos=at, euler=(20, 212, 0))
    f = find_comp(L.event_camera, "EventCamera")
    f.update(Target=tf(subject), StartPoint=tf(start))


def checkpoints(L):
    return [o for o in walk(L.mission) if find_comp(o, "CheckPointSystem") is not None]


def cp_size(o):
    f = find_comp(o, "BoxCollider")
    return f.get("size", [3, 3, 3]) if f else [3, 3, 3]


def arrow(holder):
    """The arrow above the player: a cone pointing along +z (the way ArrowPointer turns it)."""
    m = glow("guide_arrow", "#ffd23f", unlit=False)
    # Flat, so that from the camera's place above and behind the player its outline reads.
    shape(holder, "Head", "Cone", (0, 0, 0.55), (0.8, 0.6, 0.12), m, euler=(90, 0, 0), shadows=False)
    shape(holder, "Shaft", "Box", (0, 0, -0.05), (0.26, 0.08, 0.7), m, shadows=False)


def ring(marker, size, colour=GO, beam=True, height=1.0):
    """The glowing ring of a checkpoint, its beam seen from afar and a chevron bobbing above.

    The marker is the checkpoint's first child (an action takes it away); its animator spins
    and bobs the ring (anims/ring.json). `height` is the marker's height above the ground."""
    radius = max(1.0, min(size[0], size[2]) * 0.45)
    base = -height
    m = glow(f"ring_{colour[1:]}", colour)
    r = marker.child("Ring", pos=(0, base + 0.25, 0))
    scale = (radius, 1.6, radius)
    if RENDER:
        o = r.child("Hoop", scale=scale)
        o.c("MeshRenderer", mesh=asset("ring"), material=m, castShadows=False)
    for i in range(4):
        shape(r, f"Tick{i}", "Box", (radius * [1, 0, -1, 0][i], 0, radius * [0, 1, 0, -1][i]), (0.3, 0.08, 0.3), m,
              euler=(0, 45, 0), shadows=False)
    if beam:
        shape(marker, "Beam", "Cylinder", (0, base + 12, 0), (radius * 0.5, 12, radius * 0.5),
              glow(f"beam_{colour[1:]}", colour, alpha=0.22), shadows=False)
    shape(marker.child("Arrow", pos=(0, base + 2.6, 0)), "Chevron", "Cone", (0, 0, 0), (0.7, 0.8, 0.7),
          m, euler=(180, 0, 0), shadows=False)
    marker.c("Animator", controller="anims/ring.json")
    return marker


def zone_floor(parent, name, size, colour, alpha=0.45, height=1.0, border=True):
    """A coloured patch on the ground showing a zone's extent (target zones, forbidden zones)."""
    m = glow(f"zone_{colour[1:]}_{int(alpha * 100)}", colour, alpha=alpha)
    shape(parent, name, "Box", (0, -height + 0.03, 0), (size[0], 0.04, size[2]), m, shadows=False)
    if border:
        e = glow(f"zone_edge_{colour[1:]}", colour)
        for i, (x, z, sx, sz) in enumerate([(0, size[2] / 2, size[0], 0.12), (0, -size[2] / 2, size[0], 0.12),
                                            (size[0] / 2, 0, 0.12, size[2]), (-size[0] / 2, 0, 0.12, size[2])]):
            shape(parent, f"{name}Edge{i}", "Box", (x, -height + 0.06, z), (sx, 0.06, sz), e, shadows=False)


def _animate(o, rig, controller):
    """Points the object's Animator (added when missing) at the rig and its controller; adds a Gait."""
    f = find_comp(o, "Animator")
    if f is None:
        o.c("Animator")
        f = o.comps[-1][1]
    f.update(controller=controller, rig=tf(rig))
    o.c("Gait")
    return o


def _adopt(o, built, feet):
    """Moves the bones of a rig built apart (`built`, an object with a "Figure" child) under o."""
    rig = o.child("Figure", pos=(0, -feet, 0) if feet else None)
    for ch in built.find("Figure").children:
        ch.parent = None
        rig.add(ch)
    return rig


def person(o, role, feet=1.0, hat=False):
    """Gives an existing character object (with its Animator) a figure; `feet` below the object."""
    rig = o.child("Figure", pos=(0, -feet, 0) if feet else None)
    humanoid_rig(rig, role, hat=hat)
    return _animate(o, rig, "anims/figure.json")


def animal(o, coat, belly, size=1.0, feet=0.0, ears=True):
    rig = _adopt(o, quadruped(Obj("tmp"), "Q", (0, 0, 0), coat, belly, size=size, ears=ears), feet)
    return _animate(o, rig, "anims/animal.json")


def birdify(o, feathers, beak, size=1.0, feet=0.0):
    rig = _adopt(o, bird(Obj("tmp"), "B", (0, 0, 0), feathers, beak, size=size), feet)
    return _animate(o, rig, "anims/bird.json")


def clear(L, *paths, margin=1.2):
    """The level's solid scenery keeps clear of these walking or driving lines."""
    keep_clear(L.world, [list(p) for p in paths], margin)
