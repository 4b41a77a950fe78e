#!/usr/bin/env python3
"""Writes the bundled campaign: content/scenes/{Menu,levelselecion,Loading,1}.json
and content/templates/*.json. Run from anywhere; the output is committed and is
what the game loads (`waymark check content` validates it).

    python3 content/tools/gen_campaign.py"""

import os
import sys

sys.dont_write_bytecode = True  # keep the content folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen_audio import LENGTHS as CLIP_LENGTHS  # noqa: E402
from level_shell import Level, assets as level_assets, objective, trigger_box  # noqa: E402
from scene_kit import Call, Obj, Ref, asset, rect, template, tf, write_file  # noqa: E402
from ui_kit import bar as bar_image, button, canvas, dropdown, image, text, toggle  # noqa: E402
import anims  # noqa: E402
import art_kit  # noqa: E402
import bake  # noqa: E402
import dress_levels  # noqa: E402
import meshes  # noqa: E402

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LEVEL_COUNT = 8
DIM = [255, 255, 255, 120]


def walker(parent, name, at, points, random=False):
    """A character that walks a patrol once something wakes its patrol component."""
    w = parent.child(name, pos=at)
    w.c("NavMeshAgent", speed=2, stoppingDistance=0.2).c("Animator")
    w.c("NM_Patrol", enabled=False, points=[tf(p) for p in points], MoveToStart=True, isRandom=random)
    return w


def zone(parent, name, at, size=(2, 3, 2)):
    return trigger_box(parent.child(name, pos=at), size)


def door_sound(z, tag="Player"):
    """The door's creak when someone it opens for reaches it."""
    z.c("AudioSource", playOnAwake=False, spatialBlend=1, minDistance=3)
    return z.c("TriggerSound", source=Ref(z, "AudioSource"), clip=asset("Door"), tagName=tag)


# --------------------------------------------------------------------- level 1
def level1():
    """Market run: a walking chain through every kind of checkpoint, against the clock."""
    L = Level(1, "Market run: meet the vendor, carry the crate to the shop before the stalls close.",
              [objective("MeetVendor", "Meet the vendor at the market", 60),
               objective("PickCrate", "Pick up the vendor's crate", 60),
               objective("Wave", "Wave to the guard at the gate", 60),
               objective("Deliver", "Deliver the crate to the shop", 90)])
    w = L.world
    market = w.child("Market", pos=(12, 0, 30))
    market.c("lvl1scr", chmats=[asset("StallCloth"), asset("Awning")],
             chtexts=[asset("ClothRed"), asset("AwningStripes")])
    square = w.child("MarketSquare", pos=(12, 0, 30))
    crowd = w.child("IntroCrowd", pos=(10, 0, 26))
    dialogue = w.child("VendorDialogue", active=False)
    text(dialogue, "Line", rect(400, 200, 1120, 160), "Vendor: take this crate to the shop, quick!")
    crate = w.child("CrateOnStall", pos=(26, 1, 25))
    carried = L.player.child("CarriedCrate", active=False, pos=(0, 1, 0.6))
    sparkle = w.child("Effects").child("Sparkle", active=False)
    sparkle.c("ParticleEffect", duration=1)
    L.player.find("Arrow")  # the arrow on the player points at the active checkpoint

    L.add_intro(4, "rotateAround", square, skippable=True, speed=3, pos=(12, 10, 10), objects_off=[crowd])

    c = L.chain("Errands")
    L.checkpoint(c, "CP_Start", (0, 1, 8), "Simple", AutoAction=True, triggerType="Enter")
    L.checkpoint(c, "CP_Vendor", (8, 1, 16), "Dialogue", trigger="Player", triggerType="Enter",
                 dialogueinput=dialogue, time=3, usetimer=False)
    L.checkpoint(c, "CP_VendorTask", (16, 1, 16), "ObjectiveTask", AutoAction=True, triggerType="Stay",
                 ObjectiveName="MeetVendor", objectiveTaskType="None", ObjectiveCompletionDelay=1)
    L.checkpoint(c, "CP_Crate", (24, 1, 24), "ObjectiveTask", ObjectiveName="PickCrate",
                 objectiveTaskType="PickORPlace", PostionToCheckpoint=True, RotationToCheckpoint=True,
                 BeforeActionObject=crate, AfterActionObject=carried, ActionParticle=sparkle,
                 ActionAnimationName="Pickup", ActionDelay=0.5, ObjectiveCompletionDelay=2.5)
    L.checkpoint(c, "CP_Fade", (24, 1, 36), "fader", AutoAction=True, ACTIVATEBEFORE=False)
    L.checkpoint(c, "CP_Guard", (16, 1, 44), "animation", animationname="Salute", timebeforeanim=1,
                 timeafteranim=1)
    L.checkpoint(c, "CP_WaveTask", (8, 1, 52), "ObjectiveTask", AutoAction=True, triggerType="Exit",
                 ObjectiveName="Wave", objectiveTaskType="OnlyAnimation", ActionAnimationName="Wave",
                 ObjectiveCompletionDelay=1)
    alley = L.checkpoint(c, "CP_Alley", (0, 1, 62), "Cutscene", AutoAction=True, waittime=3, activateearly=False)
    cam = alley.child("AlleyCam", pos=(6, 4, -6))
    cam.c("Camera", enabled=False).c("LevelStartCutscene", enabled=False, cutSceneType="lerpFwd",
                                     Target=tf(L.player), Speed=2, StopDistance=4)
    L.cutscene_items.append({"cutsceneCameras": [Ref(cam, "Camera")], "CutsceneObject": alley, "CutsceneTime": 3,
                             "isSkipable": False})
    L.checkpoint(c, "CP_Shop", (0, 1, 74), "ObjectiveTask", ObjectiveName="Deliver", objectiveTaskType="None",
                 ObjectiveCompletionDelay=1)
    return L


# --------------------------------------------------------------------- level 2
def level2():
    """Park day: no countdown; a scripted hug, walkers set going, and target zones on the way."""
    L = Level(2, "Park day: say hello, watch the street show and feed the ducks. Take your time.",
              [objective("Greet", "Say hello to your friend", 0),
               objective("WatchShow", "Watch the street show", 0),
               objective("FeedDucks", "Feed the ducks at the pond", 0)], time_trial=False)
    w = L.world
    friend = w.child("Friend", pos=(2, 1, 11))
    friend.c("Animator")
    hug = w.child("HugCutscene", active=False, pos=(1, 1, 11))
    L.lm.c("Level2", CutsceneObject=hug, cutsceneTime=3, Boy=friend)

    paths = w.child("Paths")
    a, b, d = paths.child("BenchA", pos=(-20, 0, 10)), paths.child("BenchB", pos=(-20, 0, 40)), paths.child(
        "Fountain", pos=(40, 0, 20))
    walkers = w.child("Walkers")
    j1 = walker(walkers, "Jogger1", (-15, 0, 5), [a, b])
    j2 = walker(walkers, "Jogger2", (-15, 0, 35), [b, a])
    ducks = [walker(walkers, f"Duck{i}", (35 + i, 0, 55), [d, a, b], random=True) for i in range(5)]
    # Followers wake when the start button is pressed.
    dog = w.child("Dog", pos=(-3, 0, -2))
    dog.c("NavMeshAgent", speed=3, stoppingDistance=1.5).c("Animator").c("NM_MoveToDes", enabled=False,
                                                                          goal=tf(L.player)).c("startNavmesh")
    pigeon = w.child("Pigeon", pos=(5, 0, 40))
    pigeon.c("NavMeshAgent", speed=1).c("AgentAI", target=tf(dog))
    ball = w.child("Ball", pos=(-12, 0.5, 30))
    ball.c("SphereCollider", isTrigger=True, radius=0.5).c("Rigidbody", mass=0.5, drag=1, useGravity=False)
    ball.c("BallMovement", pushPower=2)

    picnic = w.child("Picnicker", pos=(24, 1, 36)).c("Animator")
    cat = w.child("Cat", pos=(24, 0, 41)).c("Animator")
    bread, crumbs = w.child("Bread", pos=(21, 1, 46)), w.child("Crumbs", active=False, pos=(21, 0, 46))
    gate_shut, gate_open = w.child("GateShut", pos=(20, 1, 57)), w.child("GateOpen", active=False, pos=(22, 1, 57))
    bone = w.child("Bone", pos=(15, 0, 26))
    mother_duck = w.child("MotherDuck", pos=(30, 0, 52)).c("Animator")
    zones = w.child("Zones")
    zone(zones, "HelloZone", (5, 1, 15)).c("TargetActionManager", triggerType="Player",
                                             ObjectAnimators=[Ref(friend, "Animator")], ActivateAction=[])
    zone(zones, "DogZone", (15, 1, 25)).c("TargetActionManager", triggerType="Dog", ActivateAction=[bone],
                                            ObjectAnimators=[Ref(dog, "Animator")])
    zone(zones, "PicnicZone", (20, 1, 36)).c("TargetActionManager", triggerType="NPC",
                                               ObjectAnimators=[Ref(picnic, "Animator")], ActivateAction=[])
    zone(zones, "CatZone", (20, 1, 41)).c("TargetActionManager", triggerType="Cat",
                                            ObjectAnimators=[Ref(cat, "Animator")], ActivateAction=[])
    zone(zones, "BreadZone", (20, 1, 46)).c("TargetActionManager", triggerType="Food", ActivateAction=[bread, crumbs],
                                              ObjectAnimators=[])
    zone(zones, "DuckZone", (20, 1, 51)).c("TargetActionManager", triggerType="Animal", ActivateAction=ducks,
                                             ObjectAnimators=[Ref(mother_duck, "Animator")] +
                                             [Ref(x, "Animator") for x in ducks[:4]])
    zone(zones, "GateZone", (20, 1, 55)).c("TargetActionManager", triggerType="key",
                                             ActivateAction=[gate_shut, gate_open], ObjectAnimators=[])

    c = L.chain("Outing")
    L.checkpoint(c, "CP_Friend", (0, 1, 10), "ObjectiveTask", ObjectiveName="Greet",
                 objectiveTaskType="CallAFunction", funcionname="PlayCutsceneLevel2", ObjectiveCompletionDelay=4)
    L.checkpoint(c, "CP_Walkers", (10, 1, 20), "SetActive", AutoAction=True,
                 Objects=[{"gameObject": j1, "state": True}, {"gameObject": j2, "state": True}])
    L.checkpoint(c, "CP_Show", (20, 1, 30), "ObjectiveTask", AutoAction=True, triggerType="Stay",
                 ObjectiveName="WatchShow", objectiveTaskType="None", ObjectiveCompletionDelay=2)
    L.checkpoint(c, "CP_Pond", (20, 1, 62), "ObjectiveTask", ObjectiveName="FeedDucks", objectiveTaskType="None",
                 ObjectiveCompletionDelay=1)
    return L


# --------------------------------------------------------------------- level 3
def level3():
    """School run: through the main gate and the classroom door, to the quiz, without stepping on the wet floor."""
    L = Level(3, "School run: get through the gate, find the teacher and sit the quiz. Mind the wet floor!",
              [objective("EnterSchool", "Get into the school", 60),
               objective("FindTeacher", "Find the teacher", 60),
               objective("TakeQuiz", "Sit down for the quiz", 90)])
    w = L.world
    school = w.child("School", pos=(6, 0, 24))
    teacher = w.child("Teacher", pos=(14, 1, 26))
    teacher.c("Animator")
    quiz = w.child("QuizBoard", active=False, pos=(12, 2, 40))
    text(quiz, "Question", rect(400, 500, 1120, 200), "What is 7 x 8?")
    quiz_cam = L.cams.child("QuizCam", pos=(4, 5, 30))
    quiz_cam.c("Camera").c("LevelStartCutscene", enabled=False, cutSceneType="slerp", Target=tf(teacher), Speed=1,
                           StopDistance=6)
    school.c("Lvl3scr", quizgame=quiz, teacher=teacher, cam=quiz_cam)

    gate = w.child("MainGate", pos=(0, 0, 6))
    gate.c("Animator")
    door_sound(zone(gate, "GateZone", (0, 1, 0), size=(4, 3, 2)).c("MainDoor", value=1))
    door = w.child("ClassDoor", pos=(6, 0, 25))
    door.c("Animator", enabled=False)
    door_sound(zone(w, "ClassDoorZone", (6, 1, 24)).c("DoorAnimationSystem", DoorAnimator=Ref(door, "Animator")))
    zone(w, "WetFloor", (-8, 1, 18), size=(4, 3, 4)).c("AvoidObject")
    zone(w, "Stage", (22, 1, 32), size=(4, 3, 4)).c("AvoidObject")

    c = L.chain("Lessons")
    L.checkpoint(c, "CP_Gate", (0, 1, 12), "ObjectiveTask", AutoAction=True, ObjectiveName="EnterSchool",
                 objectiveTaskType="None", ObjectiveCompletionDelay=0.5)
    L.checkpoint(c, "CP_Hall", (0, 1, 24), "Simple")
    L.checkpoint(c, "CP_Teacher", (12, 1, 24), "ObjectiveTask", ObjectiveName="FindTeacher",
                 objectiveTaskType="OnlyAnimation", ActionAnimationName="Bow", ObjectiveCompletionDelay=1)
    L.checkpoint(c, "CP_Desk", (12, 1, 36), "ObjectiveTask", AutoAction=True, ObjectiveName="TakeQuiz",
                 objectiveTaskType="None", ObjectiveCompletionDelay=3)
    return L


# --------------------------------------------------------------------- level 4
def level4():
    """Street fight: beat the thugs and their boss beside your buddy, then raise the flag and hold the square."""
    L = Level(4, "Street fight: clear the square of thugs, beat their boss, then raise our flag.",
              [objective("Thug", "Beat up the thugs", 90),
               objective("Boss", "Defeat the boss", 90),
               objective("Flag", "Raise the flag", 60),
               objective("Hold", "Hold the square until help arrives", 60)])
    w = L.world
    buddy = w.child("Buddy", pos=(-2, 1, 2))
    buddy.c("Animator").c("KitAllyAI").c("LevelKitStatus", health=100)
    foes = w.child("Gang")
    for name, tag, at, health in [("Thug1", "Thug", (3, 1, 12), 50), ("Thug2", "Thug", (-3, 1, 14), 50),
                                  ("Boss", "Boss", (0, 1, 22), 100)]:
        f = foes.child(name, tag=tag, pos=at)
        f.c("Animator").c("KitEnemyAI").c("LevelKitStatus", health=health, deathBody=template("DeathPuff"),
                                           deathMessage="OnKnockedOut")
    folded = w.child("FlagFolded", pos=(1, 0, 32))
    pole = w.child("FlagPole", active=False, pos=(2, 0, 32))
    cloth = pole.child("Cloth", pos=(0, 4, 0))
    cloth.c("Animator", enabled=False)
    pole.c("Lvl4scr", gamemanager=L.gm, flaganimator=cloth)
    sparkle = w.child("Effects").child("Sparkle", active=False)
    sparkle.c("ParticleEffect", duration=1.5)

    c = L.chain("Square")
    L.checkpoint(c, "CP_Flag", (0, 1, 32), "ObjectiveTask", ObjectiveName="Flag", objectiveTaskType="PickORPlace",
                 BeforeActionObject=folded, AfterActionObject=pole, ActionParticle=sparkle,
                 ActionAnimationName="Plant", ActionDelay=0.3, ObjectiveCompletionDelay=2)
    return L


# --------------------------------------------------------------------- level 5
def level5():
    """Garage job: get in the car, drive through the night street into the garage, get out and report."""
    L = Level(5, "Garage job: take the car to the workshop garage, then report to the office.",
              [objective("SitInCar", "Get into the car", 60),
               objective("ReachGarage", "Drive into the garage", 90),
               objective("GetOutofCar", "Get out of the car", 60),
               objective("Report", "Report at the office", 60)])
    L.add_vehicle((0, 0.75, -20), start=((0, 0.75, 5), 0))
    L.add_boarding()
    w = L.world
    day, night = w.child("DayStreet"), w.child("NightStreet", active=False)
    zone(w, "DuskZone", (0, 1, 30), size=(8, 3, 2)).c("changeenv", tagname="Player", env1=day, env2=night)
    garage = w.child("Garage", pos=(0, 0, 58))
    door = garage.child("Door", pos=(0, 2, -6))
    door.c("Animator")
    door_sound(zone(garage, "DoorZone", (0, 1, -8), size=(6, 3, 4)).c("GarageDoorController", GarageDoor=tf(door)),
               "PlayerVehicle")

    c = L.chain("Job")
    L.checkpoint(c, "CP_Garage", (0, 1, 60), "ObjectiveTask", trigger="Vehicle", AutoAction=True,
                 ObjectiveName="ReachGarage", objectiveTaskType="None", ObjectiveCompletionDelay=1, size=(4, 3, 4))
    L.checkpoint(c, "CP_Office", (-8, 1, 66), "ObjectiveTask", ObjectiveName="Report", objectiveTaskType="None",
                 ObjectiveCompletionDelay=1)
    return L


# --------------------------------------------------------------------- level 6
def level6():
    """The other side: portals between the town and the cave, then out through the right gate.

    The transponders find the level manager on the object tagged "GameManager", so this level keeps
    its level manager on the central object and uses nothing that looks for the "LevelManager" tag."""
    L = Level(6, "The other side: the gate opens a portal. Find the way back and leave through the exit.",
              [objective("Escape", "Find the way out of town", 120)], central_level_manager=True, plain_kit=True)
    w = L.world
    town, cave = w.child("Town"), w.child("Cave", active=False, pos=(100, 0, 0))
    cave_entry = w.child("CaveEntry", pos=(100, 1, 0))
    town_return = w.child("TownReturn", pos=(0, 1, 26))
    c = L.chain("Portals")
    gate = trigger_box(c.child("Gate", pos=(0, 1, 3)))
    gate.c("SimpleCheckpoint", triggerType="Enter")
    trigger_box(c.child("PortalA", active=False, pos=(0, 1, 15))).c(
        "Transponder", TargetLocation=tf(cave_entry), OldEnv=town, NewEnv=cave)
    trigger_box(c.child("PortalB", active=False, pos=(100, 1, 20))).c(
        "Transponder", TargetLocation=tf(town_return), OldEnv=town, NewEnv=cave)
    trigger_box(c.child("Home", active=False, pos=(0, 1, 30))).c("ObjectiveComplete", ObjectiveName="Escape",
                                                                  triggerType="Enter")
    # The start button also opens the portal chain.
    L.start_ok.comps[1][1]["onClick"].append(Call(gate, "SimpleCheckpoint", "ActivateNext"))
    zone(w, "ExitGate", (0, 1, 45), size=(4, 3, 2)).c("Lvl6scr", gamemanager=L.gm, go=True)
    zone(w, "Trapdoor", (14, 1, 40), size=(3, 3, 3)).c("Lvl6scr", gamemanager=L.gm, go=False)
    return L


# --------------------------------------------------------------------- level 7
def level7():
    """Dance off: hit the lit pad before the next one lights."""
    L = Level(7, "Dance off: hit the pad that lights up. Ten hits win, three misses lose.",
              [objective("Dance", "Win the dance off", 0)], time_trial=False)
    floor = L.world.child("DanceFloor", pos=(0, 0, 6))
    pads = canvas(L.ui, "DanceCanvas", order=5)
    call = lambda i: Call(floor, "Lvl7scr", f"dance{i}")
    buttons = [button(pads, f"Pad{i}", rect(460 + 260 * i, 470, 220, 220, "b"), ["Left", "Up", "Down", "Right"][i],
                      [call(i)], sprite="Pad", color=DIM) for i in range(4)]
    lives = text(pads, "Lives", rect(40, 980, 300, 60, "tl"), "3")
    score = text(pads, "Score", rect(1580, 980, 300, 60, "tr"), "0")
    floor.c("Lvl7scr", gamemanager=L.gm, AM=Ref(L.audio, "AudioManager"),
            buttons=[Ref(b, "Button") for b in buttons], livesnscore=[Ref(lives, "Text"), Ref(score, "Text")],
            playeranimator=Ref(L.player.find("Body"), "Animator"))
    return L


# --------------------------------------------------------------------- level 8
def level8():
    """Harbour race: already at the wheel; beat the rival to the finish through the bridge and the docks."""
    L = Level(8, "Harbour race: you're at the wheel. Beat the rival to the finish line!",
              [objective("Bridge", "Cross the bridge", 60),
               objective("Docks", "Drive through the docks", 60),
               objective("Finish", "Cross the finish line first", 60)])
    L.lm_fields.update(PlayerStartState="onRide")
    L.add_vehicle((-10, 0.75, -30), riding_start=True)
    L.cams.child("ShowroomCam", tag="vexacam", pos=(-10, 3, -36)).c("Camera")
    L.add_boarding()
    w = L.world
    finish = zone(w, "FinishLine", (30, 1, 180), size=(12, 3, 2))
    finish.c("RaceDestination")
    banner = w.child("StartBanner", pos=(0, 4, 4))
    rival = L.root.child("Rival", tag="Rival", pos=(5, 0.75, 0))
    rival.c("BoxCollider", size=[2, 1.5, 4]).c("NavMeshAgent", speed=3, stoppingDistance=0)
    rival.c("Animator").c("NM_MoveToDes", enabled=False, goal=tf(finish)).c("startNavmesh")
    L.add_intro(3, "lerpFwd", finish, skippable=False, speed=2, stop=40, pos=(0, 15, -25), objects_off=[banner])
    L.start.pos = (0, 0.75, 0)

    c = L.chain("Course")
    L.checkpoint(c, "CP_Bridge", (0, 1, 60), "ObjectiveTask", trigger="Vehicle", AutoAction=True,
                 ObjectiveName="Bridge", objectiveTaskType="None", ObjectiveCompletionDelay=0.5, size=(8, 3, 4))
    L.checkpoint(c, "CP_Docks", (30, 1, 110), "ObjectiveTask", trigger="Vehicle", AutoAction=True,
                 triggerType="Exit", ObjectiveName="Docks", objectiveTaskType="None", ObjectiveCompletionDelay=0.5,
                 size=(8, 3, 4))
    L.checkpoint(c, "CP_Finish", (30, 1, 170), "ObjectiveTask", trigger="Vehicle", AutoAction=True,
                 ObjectiveName="Finish", objectiveTaskType="None", ObjectiveCompletionDelay=0.5, size=(8, 3, 4))
    return L


LEVELS = [level1, level2, level3, level4, level5, level6, level7, level8]


# ---------------------------------------------------------------- the scenes
def gameplay():
    roots = [dress_levels.dress(L()).build() for L in LEVELS]
    assert len(roots) == LEVEL_COUNT
    chooser = Obj("LevelChooser").c("lvl", lvls=roots, UseMyKey=False, key=1)
    extra = [{"type": "Texture", "name": n} for n in ["ClothRed", "AwningStripes"]]
    extra += [{"type": "Texture", "name": "ClothPlain"}]
    # The art kit declares the market's "StallCloth" and "Awning" materials with its palette.
    write_file(os.path.join(CONTENT, "scenes", "1.json"), [chooser] + roots,
               level_assets() + extra + art_kit.material_assets() + meshes.MESH_ASSETS + bake.BAKED)


def menu():
    root = Obj("Menu")
    ui = canvas(root, "Canvas")
    image(ui, "Background", rect(0, 0, 1920, 1080, "stretch"), "MenuBackground")
    text(ui, "Title", rect(460, 780, 1000, 160), "WAYMARK", size=96)
    popup = ui.child("ExitPopup", active=False)
    ui.c("menu", exitpopup=popup).c("share")
    M = lambda op: Call(ui, "menu", op)
    button(ui, "Play", rect(760, 520, 400, 120), "Play", [M("play")])
    button(ui, "Rate", rect(760, 380, 400, 100), "Rate us", [M("rateus")])
    button(ui, "Share", rect(760, 260, 400, 100), "Share", [Call(ui, "share", "shareus")])
    button(ui, "Exit", rect(760, 140, 400, 100), "Exit", [M("exit")])
    image(popup, "Panel", rect(660, 340, 600, 400), "Panel")
    text(popup, "Question", rect(700, 600, 520, 80), "Leave the game?", size=40)
    button(popup, "Yes", rect(700, 420, 240, 100), "Yes", [M("exityes")])
    button(popup, "No", rect(980, 420, 240, 100), "No", [M("exitno")])
    root.child("Music").c("AudioSource", clip=asset("MenuMusic"), loop=True, playOnAwake=True, volume=0.5)
    # The player's sound setting, kept in the store.
    sound = toggle(ui, "Sound", rect(1580, 990, 60, 60, "tr"), "Sound", [Call(ui, "SoundSettings", "SetSoundOn")], on=True)
    volume = dropdown(ui, "Volume", rect(1580, 900, 300, 70, "tr"))  # top right: its list opens over empty space
    volume.comps[-1][1]["onValueChanged"] = [Call(ui, "SoundSettings", "SetVolumeLevel")]
    ui.c("SoundSettings", soundToggle=Ref(sound, "Toggle"), volumeDropdown=Ref(volume, "Dropdown"))
    write_file(os.path.join(CONTENT, "scenes", "Menu.json"), [root],
               [{"type": "Sprite", "name": n} for n in ["MenuBackground", "Button", "Panel", "ToggleBack",
                                                         "ToggleMark", "ListRow"]] +
               [{"type": "AudioClip", "name": "MenuMusic", "length": CLIP_LENGTHS["MenuMusic"]}])


def level_select():
    root = Obj("LevelSelect")
    ui = canvas(root, "Canvas")
    image(ui, "Background", rect(0, 0, 1920, 1080, "stretch"), "SelectBackground")
    text(ui, "Title", rect(560, 900, 800, 120, "t"), "Choose a mission", size=64)
    grid = ui.child("Levels")
    for n in range(1, LEVEL_COUNT + 1):
        col, row = (n - 1) % 4, (n - 1) // 4
        r = rect(300 + 340 * col, 560 - 300 * row, 280, 240)
        b = grid.child(f"Level{n}")
        b.child("Number").c("Text", rect=r, text=str(n), fontSize=72, raycastTarget=False)
        b.c("Image", rect=r, sprite=asset("Locked")).c("Animator", enabled=False)
        b.c("Button", rect=r, targetGraphic=Ref(b, "Image"),
            onClick=[Call(ui, "levelmanager", "setupLevel", n)])
    ui.c("levelmanager", levelIcons=[asset(f"Level{n}Icon") for n in range(1, LEVEL_COUNT + 1)], container=grid,
         lockImage=asset("Locked"))
    write_file(os.path.join(CONTENT, "scenes", "levelselecion.json"), [root],
               [{"type": "Sprite", "name": n} for n in
                ["SelectBackground", "Locked"] + [f"Level{n}Icon" for n in range(1, LEVEL_COUNT + 1)]])


def loading():
    root = Obj("Loading")
    ui = canvas(root, "Canvas")
    image(ui, "Background", rect(0, 0, 1920, 1080, "stretch"), "LoadingBackground")
    label = text(ui, "Tip", rect(460, 300, 1000, 80), "Tip: the arrow points at your next checkpoint.")
    image(ui, "BarTrack", rect(460, 160, 1000, 40), "ListRow", raycastTarget=False)
    bar = bar_image(ui, "Bar", rect(460, 160, 1000, 40), fill=0)
    ui.c("LoadingBarScript", m_Text=Ref(label, "Text"), loadingbar=Ref(bar, "Image"))
    write_file(os.path.join(CONTENT, "scenes", "Loading.json"), [root],
               [{"type": "Sprite", "name": n} for n in ["LoadingBackground", "ListRow", "Bar"]])


def templates():
    t = os.path.join(CONTENT, "templates")
    write_file(os.path.join(t, "ScreenFader.json"),
               [Obj("ScreenFader").c("ColorScreenFader", color=[0, 0, 0, 1], initialCover=1)])
    puff = Obj("DeathPuff").c("ParticleEffect", duration=2)
    puff.child("Smoke").c("ParticleEffect", duration=1.5)
    write_file(os.path.join(t, "DeathPuff.json"), [puff])


def main():
    for d in ["scenes", "templates"]:
        os.makedirs(os.path.join(CONTENT, d), exist_ok=True)
    anims.write_all(CONTENT)
    meshes.write_all(CONTENT)
    gameplay()
    menu()
    level_select()
    loading()
    templates()


if __name__ == "__main__":
    main()
