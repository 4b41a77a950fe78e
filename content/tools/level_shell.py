"""The shell every level of the gameplay scene shares: the central object
(game manager and HUD), the level manager with its objective table, the audio
cues, the HUD with every popup and control, the player with its camera and
character-kit hooks, and the event camera. Level scripts add their mission."""

from gen_audio import LENGTHS as CLIP_LENGTHS
from scene_kit import Call, Obj, Ref, asset, rect, template, tf
from ui_kit import bar, button, canvas, dropdown, image, text, toggle

# Each level's clips (content/audio/<name>.wav, written by gen_audio.py) and sprites, named as the scene's assets.
AUDIO = {n: CLIP_LENGTHS[n] for n in
         ["Click", "Win", "Lose", "PopUp", "Task", "Correct", "Wrong", "LevelMusic", "Footsteps", "CarEngine", "Door"]}
SPRITES = ["Button", "Panel", "ListRow", "Bar", "ToggleBack", "ToggleMark", "Minimap", "Joystick", "Pad"]


def assets():
    out = [{"type": "AudioClip", "name": n, "length": s} for n, s in AUDIO.items()]
    out += [{"type": "Sprite", "name": n} for n in SPRITES]
    return out


def objective(name, description, seconds):
    return {"ObjectiveName": name, "ObjectiveDescription": description, "ObjectiveTime": seconds}


def trigger_box(o, size=(3, 3, 3)):
    o.c("BoxCollider", isTrigger=True, size=list(size))
    return o


class Level:
    """One level root with its shell built; fields left to the level are set by it."""

    def __init__(self, n, description, objectives, time_trial=True, central_level_manager=False,
                 plain_kit=False, player_start=(0, 1, 0), player_yaw=0):
        self.n = n
        # The navigation mesh is baked from the static scenery under the root (`waymark bake`).
        self.root = Obj(f"Level{n}", active=False, pos=((n - 1) * 400, 0, 0)).c("NavMeshSurface")
        r = self.root
        self.gm = r.child("GameManager", tag="GameManager")
        # A level whose chain links find the level manager on the central object keeps it there.
        self.lm = self.gm if central_level_manager else r.child("LevelManager", tag="LevelManager")
        self.audio = r.child("AudioManager")
        self.ui = r.child("UI")
        self.world = r.child("World")
        self.world.child("Ground", pos=(0, -0.6, 50)).c("BoxCollider", size=[200, 1, 260])
        self.start = r.child("PlayerStart", pos=player_start, euler=(0, player_yaw, 0))
        self.player = r.child("Player", tag="Player", pos=player_start, euler=(0, player_yaw, 0))
        self.cams = r.child("Cameras")
        self.mission = r.child("Mission")
        self.lm_fields = dict(
            LevelDescription=description, isTimeTrial=time_trial, MovePlayerToTransform=True,
            PlayerStartState="onFoot", UseLevelStartCutscene=False)
        self.objectives = objectives
        self.cutscene_items = []
        self.plain_kit = plain_kit
        self._build_audio()
        self._build_hud()
        self._build_player()
        self._build_cameras()

    # ----------------------------------------------------------------- audio
    def _build_audio(self):
        a = self.audio
        sfx = a.child("Sfx").c("AudioSource", playOnAwake=False)
        music = a.child("Music").c("AudioSource", clip=asset("LevelMusic"), loop=True, playOnAwake=True, volume=0.4)
        a.c("AudioManager", SoundManagerSource=Ref(sfx, "AudioSource"), MusicManagerSource=Ref(music, "AudioSource"),
            Click=asset("Click"), Win=asset("Win"), Lose=asset("Lose"), popUpSound=asset("PopUp"),
            TaskSound=asset("Task"), correct=asset("Correct"), wrong=asset("Wrong"))

    # ------------------------------------------------------------------- HUD
    def _build_hud(self):
        ui, gm = self.ui, self.gm
        G = lambda op, arg=None: Call(gm, "GameManager", op, arg)
        H = lambda op, arg=None, has=False: Call(gm, "HUD_PopupManager", op, arg, has)

        hud = canvas(ui, "HUD", order=1)
        minimap = image(hud, "Minimap", rect(1620, 780, 280, 280, "tr"), "Minimap")
        minimap.c("HudNavigationSystem")
        time_text = text(hud, "TimeText", rect(860, 1000, 200, 60, "t"), "", size=40)
        time_bar = bar(hud, "TimeBar", rect(760, 980, 400, 16, "t"))
        objectives = dropdown(hud, "ObjectiveList", rect(20, 960, 520, 60, "tl"))
        pause = button(hud, "PauseButton", rect(1800, 680, 100, 100, "r"), "II", [G("OnPause")])
        message = text(hud, "SpecialMessage", rect(560, 600, 800, 80), "", size=36, active=False)
        action = button(hud, "ActionButton", rect(1600, 300, 220, 220, "br"), "Action", active=False)
        score = text(hud, "ScoreText", rect(20, 880, 300, 60, "tl"), "")
        health = bar(hud, "HealthBar", rect(20, 840, 300, 24, "tl"))
        stamina = bar(hud, "StaminaBar", rect(20, 810, 300, 16, "tl"))

        controls = canvas(ui, "PlayerControls", order=2)
        image(controls, "Joystick", rect(60, 60, 300, 300, "bl"), "Joystick")
        walk = toggle(controls, "WalkModeToggle", rect(60, 400, 80, 80, "bl"), "Run", [H("ChangeWalkState")])
        attack = button(controls, "AttackB", rect(1640, 60, 200, 200, "br"), "Attack")
        s1 = button(controls, "SAttack1", rect(1440, 60, 160, 160, "br"), "Kick")
        s2 = button(controls, "SAttack2", rect(1640, 280, 160, 160, "br"), "Spin")
        jump = button(controls, "JumpUp", rect(1440, 260, 160, 160, "br"), "Jump")
        button(controls, "Block", rect(1240, 60, 160, 160, "br"), "Block", [H("OnBlock", True)])
        button(controls, "Unblock", rect(1240, 240, 160, 100, "br"), "Guard off", [H("OnBlock", False)])
        sit_in = button(controls, "SitInCar", rect(1640, 480, 200, 120, "br"), "Get in", active=False)

        vehicle = canvas(ui, "VehicleCanvas", order=2)
        image(vehicle, "Pedals", rect(1500, 60, 380, 240, "br"), "Joystick")
        get_out = button(vehicle, "GetOutOfCar", rect(1640, 480, 200, 120, "br"), "Get out", active=False)

        pop = canvas(ui, "PopCanvas", order=10, enabled=False)
        pause_popup = pop.child("PausePopup", active=False)
        image(pause_popup, "Panel", rect(560, 240, 800, 600), "Panel")
        button(pause_popup, "Resume", rect(760, 620, 400, 100), "Resume", [G("OnResume")])
        button(pause_popup, "Retry", rect(760, 500, 400, 100), "Retry", [G("onReload")])
        button(pause_popup, "Home", rect(760, 380, 400, 100), "Home", [G("onHome")])
        button(pause_popup, "HideObjectives", rect(760, 260, 400, 100), "Close list", [G("onHideObjective")])
        level_up = pop.child("LevelUpPopup", active=False)
        image(level_up, "Panel", rect(560, 240, 800, 600), "Panel")
        text(level_up, "Title", rect(660, 700, 600, 100), "Mission complete", size=48)
        button(level_up, "Next", rect(760, 480, 400, 100), "Next level", [G("onNextLevel")])
        button(level_up, "Home", rect(760, 360, 400, 100), "Home", [G("onHomeSuccess")])
        fail = pop.child("LevelFailPopup", active=False)
        image(fail, "Panel", rect(560, 240, 800, 600), "Panel")
        text(fail, "Title", rect(660, 700, 600, 100), "Mission failed", size=48)
        button(fail, "Retry", rect(760, 540, 400, 100), "Retry", [G("onReload")])
        button(fail, "Skip", rect(760, 420, 400, 100), "Skip level (video)", [G("onVideoSkip")])
        button(fail, "Home", rect(760, 300, 400, 100), "Home", [G("onHome")])
        rate = pop.child("RateUsPopup", active=False)
        image(rate, "Panel", rect(660, 300, 600, 400), "Panel")
        text(rate, "Title", rect(700, 580, 520, 80), "Enjoying the game?", size=40)
        button(rate, "RateNow", rect(700, 420, 240, 100), "Rate now", [G("onRateUs")])
        button(rate, "Later", rect(980, 420, 240, 100), "Later", [G("OnRateUsLater")])
        self.start_ok = button(pop, "StartOK", rect(760, 140, 400, 120, "b"), "Start", [G("StartOK")], active=False)
        description = text(pop, "LevelDescription", rect(360, 400, 1200, 300), "", size=44, active=False)
        # Its own canvas: the popup canvas stays off while the level-start cutscene runs.
        skip = button(canvas(ui, "CutsceneCanvas", order=11), "CutSceneSkip", rect(1680, 40, 200, 90, "br"), "Skip",
                      active=False)

        self.hud_fields = dict(
            HUD=Ref(hud, "Canvas"), VehicleCanvas=Ref(vehicle, "Canvas"), PlayerControls=Ref(controls, "Canvas"),
            Minimap=minimap, ScoreText=Ref(score, "Text"), TimeBar=Ref(time_bar, "Image"),
            TimeText=Ref(time_text, "Text"), SpecialMessage=Ref(message, "Text"), PauseButton=Ref(pause, "Button"),
            SitInCar=Ref(sit_in, "Button"), GetOutOfCar=Ref(get_out, "Button"), ActionButton=Ref(action, "Button"),
            WalkModeToggle=Ref(walk, "Toggle"), AttackB=Ref(attack, "Button"), SAttack1=Ref(s1, "Button"),
            SAttack2=Ref(s2, "Button"), JumpUp=Ref(jump, "Button"), HealthBar=Ref(health, "Image"),
            staminaBar=Ref(stamina, "Image"), PopCanvas=Ref(pop, "Canvas"), PausePopup=pause_popup,
            LevelUpPopup=level_up, LevelFailPopup=fail, RateUsPopup=rate, StartOKButton=Ref(self.start_ok, "Button"),
            LevelDescptionT=Ref(description, "Text"), faderPrefab=template("ScreenFader"),
            ObjectiveList=Ref(objectives, "Dropdown"), CutSceneSkip=Ref(skip, "Button"))

    # ---------------------------------------------------------------- player
    def _build_player(self):
        p = self.player
        p.c("CharacterController", radius=0.5, height=2)
        p.child("Body").c("Animator")
        p.child("Arrow", pos=(0, 2.5, 0)).c("ArrowPointer")
        # Footsteps: heard only while moving, quicker at a run.
        p.c("AudioSource", clip=asset("Footsteps"), loop=True, playOnAwake=True, volume=0)
        p.c("SpeedSound", source=Ref(p, "AudioSource"), fullSpeed=4, pitchAtRest=0.8, pitchAtFull=1.3,
            volumeAtRest=0, volumeAtFull=0.6)
        if self.plain_kit:
            # No object of this level carries the "LevelManager" tag, so the kit stays unhooked.
            p.c("KitInputController").c("KitAttack").c("KitStatus")
        else:
            p.c("LevelKitInputController").c("LevelKitAttack", damage=25, range=2).c("LevelKitStatus", health=100)
        p.c("KitUIMaster", windows=[])
        p.c("PlayerController", animator=Ref(p.find("Body"), "Animator"), MaxRay=3, offset=[0, 1, 0])

    def add_boarding(self):
        """The player looks for the level's vehicle straight ahead and offers the sit-in button."""
        self.player.c("Vexa_EnterExitPlayer", playerType="FPS", maxRayDistance=2.5, TPSCamera=self.player_camera,
                      showGui=True)

    # --------------------------------------------------------------- cameras
    def _build_cameras(self):
        c = self.cams
        self.player_camera = c.child("PlayerCamera", pos=(0, 3, -5))
        self.player_camera.c("Camera", fieldOfView=60).c("LevelKitFollowCamera", target=tf(self.player))
        self.player_camera.c("AudioListener")  # every camera hears: the one switched on last is heard from
        dolly = self.player_camera.child("Dolly", pos=(0, 1, -3))
        dolly.c("CamCollision", minDistance=1, maxDistance=4, smooth=8)
        self.event_camera = c.child("EventCamera", active=False, pos=(0, 6, -10))
        self.event_camera.c("Camera").c("EventCamera", Target=tf(self.player), Offset=[0, 1.5, 0], RotateSpeed=0.5)
        self.event_camera.c("AudioListener")
        self.intro_camera = None

    def add_intro(self, seconds, motion, target, skippable, speed=1.0, stop=0.0, pos=(0, 12, -20), objects_off=()):
        self.intro_camera = self.cams.child("LevelStartCutsceneCamera", active=False, pos=pos)
        self.intro_camera.c("Camera").c("LevelStartCutscene", cutSceneType=motion, Target=tf(target), Speed=speed,
                                        StopDistance=stop, IsSkipAble=skippable).c("AudioListener")
        self.lm_fields.update(UseLevelStartCutscene=True, LevelStartCutSceneTime=seconds,
                              LevelStartCutsceneCamera=self.intro_camera, ObjectsToOff=list(objects_off))

    # -------------------------------------------------------------- vehicle
    def add_vehicle(self, at, yaw=0, start=None, riding_start=False):
        """The level's car, its vehicle camera and its dashboard.

        The vehicle camera is tagged "vexacam", which the player's boarding switches off at its
        start. A level that starts riding seats the player before that (the level manager starts
        first), so there the camera is stored off, untagged, and the boarding switches it on."""
        car = self.root.child("Car", tag="PlayerVehicle", pos=at, euler=(0, yaw, 0))
        car.child("Door", pos=(-1, 0, 0.5))  # hidden while someone rides
        car.child("Driver", active=False)
        get_out = car.child("GetOutPoint", pos=(-2.2, 0.25, 0))
        car.c("BoxCollider", size=[2, 1.5, 4])
        car.c("Rigidbody", mass=1200, useGravity=False)
        car.c("VehicleCarController", maxSpeed=12, acceleration=8, brakeDeceleration=20, coastDeceleration=2)
        # The engine note rises with the car's speed.
        car.c("AudioSource", clip=asset("CarEngine"), loop=True, playOnAwake=True, volume=0.35, spatialBlend=1,
              minDistance=10)
        car.c("SpeedSound", source=Ref(car, "AudioSource"), fullSpeed=12, pitchAtRest=0.7, pitchAtFull=2.0,
              volumeAtRest=0.35, volumeAtFull=0.6)
        car.c("Vexa_EnterExitCar", Driver=car.find("Driver"), getOutPosition=tf(get_out), waitTime=1.0,
              sitInObjectiveName="SitInCar", GetOutObjectiveName="GetOutofCar")
        self.car = car
        self.vehicle_camera = self.cams.child("VehicleCamera", tag=None if riding_start else "vexacam",
                                              active=not riding_start, pos=(0, 4, -8))
        self.vehicle_camera.c("Camera").c("VehicleCamera", chaseDistance=8, chaseHeight=3).c("AudioListener")
        dash = canvas(self.ui, "Dashboard", order=3)
        dash.c("VehicleDashboard")
        text(dash, "Speed", rect(860, 40, 200, 60, "b"), "0")
        self.lm_fields.update(Playervehicle=car, VehiclesCamera=self.vehicle_camera)
        if start is not None:
            self.vehicle_start = self.root.child("VehicleStart", pos=start[0], euler=(0, start[1], 0))
            self.lm_fields.update(MoveVehicleToTransform=True, VehicleInitialPosition=tf(self.vehicle_start))
        return car

    # ------------------------------------------------------------ the chain
    def chain(self, name="Chain"):
        return self.mission.child(name)

    def checkpoint(self, chain, name, at, kind, size=(3, 3, 3), **fields):
        """A checkpoint zone, the last link of `chain`; only a chain's first link starts active."""
        cp = chain.child(name, active=not chain.children, pos=at)
        cp.child("Marker")  # the action takes the first child away
        trigger_box(cp, size)
        cp.c("CheckPointSystem", checkPointType=kind, **fields)
        return cp

    # ---------------------------------------------------------------- build
    def build(self):
        self.gm.c("GameManager", hudPopupManager=Ref(self.gm, "HUD_PopupManager"),
                  AudioManager=Ref(self.audio, "AudioManager"), levelManager=Ref(self.lm, "LevelManager"))
        self.gm.c("HUD_PopupManager", **self.hud_fields)
        self.lm.c("ObjectiveManager", objectives=self.objectives)
        # The level manager keeps references to these two; nothing reads them (scene data only).
        self.lm.c("CutSceneManager", CutsceneItems=self.cutscene_items).c("DialogueManager")
        f = dict(self.lm_fields)
        f.update(gameManager=Ref(self.gm, "GameManager"), objectiveManager=Ref(self.lm, "ObjectiveManager"),
                 hudPopupManager=Ref(self.gm, "HUD_PopupManager"), AudioManager=Ref(self.audio, "AudioManager"),
                 Player=self.player, PlayerInitialPosition=tf(self.start), PlayerCamera=self.player_camera,
                 EventCamera=self.event_camera, cutsceneManager=Ref(self.lm, "CutSceneManager"),
                 dialogueManager=Ref(self.lm, "DialogueManager"))
        self.lm.c("LevelManager", **f)
        return self.root
