/*
 * Casts a ray ahead of the player every frame and keeps the result in hit2, which decides whether
 * the HUD button shows. The key and the button both end in an "Act" message carrying rootOfPlayer:
 * the key sends it in the same frame, the button first runs a fade and a wait. Start has to run
 * first, since it fills rootOfPlayer and SitInCar where the scene left them unset and subscribes
 * the click.
 */
#include "world/Vexa_EnterExitPlayer.h"

#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "platform/core/engine.h"
#include "platform/packages/vehicle_car_controller.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_of.h"
#include "platform/ui/gui.h"
#include "platform/ui/screen.h"
#include "world/Vexa_EnterExitCar.h"

namespace wm {
namespace {

// The rider is the player character's root. The topmost root of the hierarchy
// is not it when the player sits inside a level root (every level of the
// gameplay scene is one): seating that would take the whole level along. So
// the highest ancestor tagged "Player" wins, and the hierarchy's root only when
// nothing up the chain carries the tag.
GameObject& PlayerRoot(GameObject& self) {
  GameObject* tagged = nullptr;
  // There is no break on a match: a later, higher one overwrites it. With Level > Player > Body
  // and self on Body, the result is Player.
  for (GameObject* o = &self; o; o = o->parent())
    if (o->tag == "Player") tagged = o;
  return tagged ? *tagged : self.transform().root().gameObject();
}

}  // namespace

void Vexa_EnterExitPlayer::Start() {
  // Must come before Hud(), which dereferences gameManager without looking it up.
  FindGameManager();
  if (!rootOfPlayer) rootOfPlayer = &PlayerRoot(gameObject());

  // A scene without such objects has nothing to switch off.
  if (GameObject* cam = engine().FindWithTag(kVehicleCamTag)) cam->SetActive(false);

  SitInCar = Hud().SitInCar;
  if (Button* button = SitInCar.Get()) button->onClick.AddListener([this] { Sitin(); }, this);
  else engine().log.Warning("no button");
}

void Vexa_EnterExitPlayer::OnEnable() {
  if (GameObject* cam = TPSCamera.Get()) cam->SetActive(true);
}

void Vexa_EnterExitPlayer::OnDisable() {
  if (GameObject* cam = TPSCamera.Get()) cam->SetActive(false);
}

void Vexa_EnterExitPlayer::Update() {
  Vector3 origin = transform().position();
  // With the default rayHeight, a third-person player standing at y = 0 casts from y = 1, while
  // FPS casts from the object's own position.
  if (playerType == PlayerType::TPS) origin = origin + Vector3::up() * rayHeight;
  bool hit = Physics::Raycast(origin, transform().forward(), hit2, maxRayDistance);

  // The search goes up the parents, so hitting a collider on a child part still finds the car. The
  // collider is read only after a hit.
  Vexa_EnterExitCar* car = hit ? hit2.collider->GetComponentInParent<Vexa_EnterExitCar>() : nullptr;
  if (car) {
    if (Button* button = SitInCar.Get(); button && !SitInShowing() && !car->isPlayerIn)
      button->gameObject().SetActive(true);
    if (engine().input.GetKeyDown(Settings().enterExitVehicleKey)) {
      auto& controller =
          Ref<VehicleCarController>(hit2.collider->GetComponentInParent<VehicleCarController>()).Require();
      SendMessage(controller.gameObject(), "Act", Arg(rootOfPlayer), SendMessageOptions::DontRequireReceiver);
    }
  } else if (SitInShowing()) {
    // No null check is needed here, because SitInShowing() is true only when the button exists.
    SitInCar->gameObject().SetActive(false);
  }
}

void Vexa_EnterExitPlayer::OnGUI() {
  if (!showGui || Settings().controllerType != VehicleControllerType::Keyboard) return;
  const Screen& screen = engine().Service<Screen>();
  const float W = static_cast<float>(screen.width);
  const float H = static_cast<float>(screen.height);
  // On a 1700 x 1200 screen the label starts at about x = 700, y = 200; its size stays 800 x 100
  // at any resolution.
  Gui::Label(UiRect{W - W / 1.7f, H - H / 1.2f, 800, 100}, PromptText());
}

std::string Vexa_EnterExitPlayer::PromptText() {
  return "Press ''" + KeyCodeName(Settings().enterExitVehicleKey) + "'' key to Get In";
}

void Vexa_EnterExitPlayer::Sitin() {
  FindGameManager();
  // The target is fixed at the click: Update keeps overwriting hit2 during the wait, but the
  // sequence holds its own Ref.
  StartSequence(SitCar(Ref<Transform>(hit2.transform())));
  engine().log.Info(gameManager->name());
}

Sequence Vexa_EnterExitPlayer::SitCar(Ref<Transform> car) {
  HUD_PopupManager& hud = Hud();
  ScreenFader& fader = *hud.fader;
  fader.FadeIn(1);
  fader.FadeOut(2);
  hud.PlayerControls->SetEnabled(false);
  co_await Wait(kSitInDelay);
  // The Ref is resolved only now, after the wait, and SendAct accepts the null of a vehicle that
  // has gone meanwhile.
  SendAct(car.Get());
  if (Button* button = SitInCar.Get()) button->gameObject().SetActive(false);
}

// Sends rootOfPlayer as it stands, so the scene or Start must have set it before this call.
void Vexa_EnterExitPlayer::startSitIn(Transform& Mycar) {
  FindGameManager();
  SendAct(&Mycar);
}

void Vexa_EnterExitPlayer::SendAct(Transform* car) {
  VehicleCarController* controller = car ? car->GetComponentInParent<VehicleCarController>() : nullptr;
  if (!controller) {
    // Nothing to board: the vehicle has gone, or the level's vehicle is only scenery.
    engine().log.Warning(name() + ": no car controller to board" + (car ? " on " + car->name() : std::string()));
    return;
  }
  SendMessage(controller->gameObject(), "Act", Arg(rootOfPlayer), SendMessageOptions::DontRequireReceiver);
}

bool Vexa_EnterExitPlayer::SitInShowing() const {
  Button* button = SitInCar.Get();
  return button && button->gameObject().activeSelf();
}

VehicleSettings& Vexa_EnterExitPlayer::Settings() {
  if (!VexaSettingsInstance) VexaSettingsInstance = &VehicleSettings::Instance();
  return *VexaSettingsInstance;
}

void Vexa_EnterExitPlayer::FindGameManager() {
  // A manager that is already set is kept, so callers can repeat this call without another tag
  // search.
  if (!gameManager) gameManager = Ref<GameObject>(engine().FindWithTag("GameManager"))->GetComponent<GameManager>();
}

HUD_PopupManager& Vexa_EnterExitPlayer::Hud() const {
  return Ref<HUD_PopupManager>(gameManager->GetComponent<HUD_PopupManager>()).Require();
}

void Vexa_EnterExitPlayer::Reflect(TypeInfo<Vexa_EnterExitPlayer>& t) {
  using P = Vexa_EnterExitPlayer;
  t.Field("playerType", &P::playerType)
      .Field("rootOfPlayer", &P::rootOfPlayer)
      .Field("maxRayDistance", &P::maxRayDistance)
      .Field("rayHeight", &P::rayHeight)
      .Field("TPSCamera", &P::TPSCamera)
      .Field("gameManager", &P::gameManager)
      .Field("SitInCar", &P::SitInCar)
      .Field("showGui", &P::showGui)
      .RunTimeField("VexaSettingsInstance", &P::VexaSettingsInstance)
      .Method("Sitin", &P::Sitin);
}

}  // namespace wm
