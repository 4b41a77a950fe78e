/*
 * Moves the player between walking and riding by hiding the player object under the vehicle and
 * swapping camera, canvas, minimap target and control. Awake gathers the references; boarding then
 * runs from Act through Boarding to GetIn. There are two ways out: the key calls GetOut directly,
 * while the HUD button goes through GetOutofCar, which first changes the level's state and calls
 * GetOut after a delay. The flags opened and temp gate both ways, and isPlayerIn tells Update
 * whether to hold the controls off.
 */
#include "world/Vexa_EnterExitCar.h"

#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "platform/core/engine.h"
#include "platform/packages/hud_navigation.h"
#include "platform/packages/vehicle_camera.h"
#include "platform/packages/vehicle_dashboard.h"
#include "platform/render/camera.h"
#include "platform/scene/type_of.h"

namespace wm {
namespace {

// The scene's one instance of T: on an active object, else one stored inactive
// in this vehicle's own level (the vehicle camera and the dashboard are often
// stored off). Inactive objects of other levels are never taken.
template <class T>
T* FindInLevel(Transform& self) {
  if (T* found = Behaviour::engine().FindObjectOfType<T>()) return found;
  return self.root().gameObject().template GetComponentInChildren<T>(/*includeInactive=*/true);
}

// The vehicle camera a designer means: an active one anywhere; else one stored inactive in
// this vehicle's own level; else one switched off by itself (at a scene root, or under
// active parents); else any stored inactive in the loaded scenes.
GameObject* FindVehicleCamera(Transform& self) {
  if (VehicleCamera* found = FindInLevel<VehicleCamera>(self)) return &found->gameObject();
  VehicleCamera* anywhere = nullptr;
  for (VehicleCamera* cam : Behaviour::engine().FindObjectsOfType<VehicleCamera>(/*includeInactive=*/true)) {
    // No active camera was found above, so one with no parent or an active parent is off only by
    // its own switch. Activating that single object, as GetIn does, is enough to turn it on.
    Transform* parent = cam->transform().parent();
    if (!parent || parent->gameObject().activeInHierarchy()) return &cam->gameObject();
    if (!anywhere) anywhere = cam;
  }
  return anywhere ? &anywhere->gameObject() : nullptr;
}

}  // namespace

void Vexa_EnterExitCar::Awake() {
  carController = GetComponent<VehicleCarController>();
  // Assigned only when the search succeeds, so a camera set in the scene survives a failed search.
  if (GameObject* cam = FindVehicleCamera(transform())) carCamera = cam;

  gameManager = Ref<GameObject>(engine().FindWithTag("GameManager"))->GetComponent<GameManager>();
  // Hud() reads gameManager, so this has to follow the lookup above.
  GetOutCar = Hud().GetOutOfCar;
  if (Button* button = GetOutCar.Get()) button->onClick.AddListener([this] { GetOutofCar(); }, this);

  if (VehicleDashboard* d = FindInLevel<VehicleDashboard>(transform())) dashboard = &d->gameObject();

  if (!getOutPosition) {
    // As a child of the vehicle the point moves and turns with it, so GetOut finds the right place
    // wherever the vehicle has stopped.
    GameObject* point = engine().CreateGameObject(kGetOutPositionName, &gameObject());
    point->transform().localPosition = kGetOutLocalPosition;
    point->transform().localRotation = Quaternion::identity();
    getOutPosition = &point->transform();
  }
}

void Vexa_EnterExitCar::Start() {
  // Said once, here, rather than as a missing reference when the player boards.
  if (!carCamera)
    engine().log.Warning("vehicle " + gameObject().Path() +
                         ": the loaded scenes hold no vehicle camera; boarding keeps the current camera");
  if (dashboard) StartSequence(HideDashboard());
}

Sequence Vexa_EnterExitCar::HideDashboard() {
  // The dashboard stays active until the first frame ends, and is hidden only then.
  co_await EndOfFrame();
  if (GameObject* d = dashboard.Get()) d->SetActive(false);
}

void Vexa_EnterExitCar::Update() {
  // The two ways out have different limits: at 0.3 m/s the key already works (below 0.5) while the
  // button is still hidden (not below 0.1).
  const float speed = carController->speed();
  // Keyboard path: no fade, no state change, no objective.
  if (engine().input.GetKeyDown(Settings().enterExitVehicleKey) && opened && !temp && speed < kKeyLeaveSpeed) {
    GetOut();
    opened = temp = false;
  }
  if (Button* button = GetOutCar.Get()) button->gameObject().SetActive(opened && speed < kButtonLeaveSpeed);
  // Repeated every frame, so an empty vehicle does not keep control that something else has
  // switched on.
  if (!isPlayerIn) carController->SetCanControl(false);
}

void Vexa_EnterExitCar::Act(GameObject* fpsplayer) { StartSequence(Boarding(Ref<GameObject>(fpsplayer))); }

Sequence Vexa_EnterExitCar::Boarding(Ref<GameObject> fpsplayer) {
  player = fpsplayer ? fpsplayer : Level().Player;
  if (opened || temp) co_return;
  GetIn();
  opened = true;
  // Raised before the wait, so for waitTime seconds another Act, the key and the get-out button
  // are all refused.
  temp = true;
  co_await Wait(waitTime);
  temp = false;
}

void Vexa_EnterExitCar::GetIn() {
  isPlayerIn = true;
  VehicleCamera* cam = vehicleCamera();
  if (cam) cam->SetPlayerCar(&gameObject());
  if (GameObject* c = carCamera.Get()) c->SetActive(true);

  LevelManager& level = Level();
  level.SetPlayerState(PlayerState::onRide);

  if (cam) {
    cam->cameraSwitchCount = kCameraSwitchOnBoarding;
    cam->ChangeCamera();
  }

  SetFirstChildActive(false);
  if (cam) cam->SetPlayerCar(&gameObject());

  GameObject& rider = *player;
  // Parented first, so that the zeroed pose below is relative to the vehicle. The hidden rider
  // then travels along until GetOut detaches it.
  rider.transform().SetParent(&transform());
  rider.transform().localPosition = Vector3::zero();
  rider.transform().localRotation = Quaternion::identity();
  rider.SetActive(false);

  carController->SetCanControl(true);
  Driver->SetActive(true);

  HUD_PopupManager& hud = Hud();
  hud.VehicleCanvas->SetEnabled(true);

  HudNavigationSystem& nav = Ref<HudNavigationSystem>(hud.Minimap->GetComponent<HudNavigationSystem>()).Require();
  nav.SetPlayerCamera(level.VehiclesCamera->GetComponentInChildren<Camera>());
  nav.SetPlayerController(&level.Playervehicle->transform());

  level.TaskCompleted(sitInObjectiveName);

  if (GameObject* d = dashboard.Get()) {
    d->SetActive(true);
    Ref<VehicleDashboard>(d->GetComponent<VehicleDashboard>())->TakeThisVehicle(carController.Get());
  }
  // Frees the cursor, so the on-screen controls can be clicked.
  engine().input.lockState = CursorLockMode::None;
}

void Vexa_EnterExitCar::GetOutofCar() {
  // Each vehicle adds its own listener to the HUD button, so one press can reach several of them;
  // the opened test lets only the boarded one respond.
  if (!opened || temp || carController->speed() >= kButtonLeaveSpeed) return;
  SetFirstChildActive(true);
  HUD_PopupManager& hud = Hud();
  ScreenFader& fader = *hud.fader;
  fader.FadeIn(1);

  LevelManager& level = Level();
  level.SetPlayerState(PlayerState::onFoot);
  hud.VehicleCanvas->SetEnabled(false);

  HudNavigationSystem& nav = Ref<HudNavigationSystem>(hud.Minimap->GetComponent<HudNavigationSystem>()).Require();
  nav.SetPlayerController(&level.Player->transform());
  nav.SetPlayerCamera(level.PlayerCamera->GetComponent<Camera>());

  fader.FadeOut(2);
  // The method is named by a string, which must match the name registered in Reflect.
  Invoke("GetOut", 1);
  // Cleared now rather than in GetOut, so a second press during the delay is ignored. isPlayerIn
  // stays true until GetOut runs, so Update leaves the controls alone for that second.
  opened = temp = false;
  hud.PlayerControls->SetEnabled(true);
  level.TaskCompleted(GetOutObjectiveName);
}

void Vexa_EnterExitCar::GetOut() {
  isPlayerIn = false;
  GameObject& rider = *player;
  Transform& t = rider.transform();
  // Detached before being placed, so the vehicle's movement no longer carries the rider. Only the
  // yaw is kept from the get-out point: angles of (10, 90, 20) become (0, 90, 0).
  t.SetParent(nullptr);
  t.SetPositionAndRotation(getOutPosition->position(), getOutPosition->rotation());
  t.SetEulerAngles({0, t.eulerAngles().y, 0});  // stand upright whatever the vehicle's tilt

  Driver->SetActive(false);
  if (GameObject* c = carCamera.Get()) c->SetActive(false);
  // Switched on only after the move, so the player appears at the get-out point and not inside the
  // vehicle.
  rider.SetActive(true);

  carController->SetCanControl(false);
  if (!Settings().keepEnginesAlive) carController->SetEngineRunning(false);
  if (GameObject* d = dashboard.Get()) d->SetActive(false);
}

VehicleSettings& Vexa_EnterExitCar::Settings() {
  if (!VexaSettingsInstance) VexaSettingsInstance = &VehicleSettings::Instance();
  return *VexaSettingsInstance;
}

// Read through the game manager on every call, because that reference is filled in when the level
// manager starts, which can be later than this component's Awake.
LevelManager& Vexa_EnterExitCar::Level() const { return *gameManager->levelManager; }

// The HUD manager is expected on the same object as the game manager.
HUD_PopupManager& Vexa_EnterExitCar::Hud() const {
  return Ref<HUD_PopupManager>(gameManager->GetComponent<HUD_PopupManager>()).Require();
}

// Null when there is no camera object or it lacks the component; GetIn then skips its camera steps
// and boarding still completes.
VehicleCamera* Vexa_EnterExitCar::vehicleCamera() const {
  GameObject* cam = carCamera.Get();
  return cam ? cam->GetComponent<VehicleCamera>() : nullptr;
}

void Vexa_EnterExitCar::SetFirstChildActive(bool value) {
  // The vehicle's first child is the part hidden while someone rides (an open door, a seat).
  if (Transform* first = transform().GetChild(0)) first->gameObject().SetActive(value);
}

void Vexa_EnterExitCar::Reflect(TypeInfo<Vexa_EnterExitCar>& t) {
  using V = Vexa_EnterExitCar;
  t.Field("carController", &V::carController)
      .Field("carCamera", &V::carCamera)
      .Field("player", &V::player)
      .Field("dashboard", &V::dashboard)
      .Field("getOutPosition", &V::getOutPosition)
      .Field("Driver", &V::Driver)
      .Field("gameManager", &V::gameManager)
      .Field("GetOutCar", &V::GetOutCar)
      .Field("isPlayerIn", &V::isPlayerIn)
      .Field("opened", &V::opened)
      .Field("waitTime", &V::waitTime)
      .Field("temp", &V::temp)
      .Field("sitInObjectiveName", &V::sitInObjectiveName)
      .Field("GetOutObjectiveName", &V::GetOutObjectiveName)
      .RunTimeField("VexaSettingsInstance", &V::VexaSettingsInstance)
      .Method("Act", &V::Act)
      .Method("GetIn", &V::GetIn)
      .Method("GetOut", &V::GetOut)
      .Method("GetOutofCar", &V::GetOutofCar);
}

}  // namespace wm
