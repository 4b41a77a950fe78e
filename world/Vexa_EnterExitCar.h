#pragma once
// Vexa_EnterExitCar: on each vehicle the player can ride. Seats and unseats the
// player, hands over the controls and the cameras, switches the level
// manager's player state, points the minimap at the vehicle or the player, and
// reports the boarding objectives by name.
//
// A vehicle is free (opened false), in its lock-out after boarding (opened and
// temp, for waitTime seconds) or ridden (opened, not temp); only a ridden
// vehicle can be left.

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/packages/vehicle_car_controller.h"
#include "platform/packages/vehicle_settings.h"
#include "platform/sched/sequence.h"
#include "platform/ui/button.h"

namespace wm {

class GameManager;
class HUD_PopupManager;
class LevelManager;
class VehicleCamera;

class Vexa_EnterExitCar : public Behaviour {
  WM_COMPONENT(Vexa_EnterExitCar, Behaviour)

  /// The vehicle package's settings, fetched on first use (run time).
  VehicleSettings* VexaSettingsInstance = nullptr;
  /// The car controller on this object, found when the object loads.
  Ref<VehicleCarController> carController;
  /// The scene's vehicle camera object, found when the object loads.
  Ref<GameObject> carCamera;
  /// The rider; set by Act.
  Ref<GameObject> player;
  /// The package's dashboard object, when the scene has one.
  Ref<GameObject> dashboard;
  /// Where the player stands after leaving. Editor-set, else a "Get Out Position" child.
  Ref<Transform> getOutPosition;
  /// Driver figure shown while the player rides. Editor-set.
  Ref<GameObject> Driver;
  /// The level's game manager, found by tag when the object loads.
  Ref<GameManager> gameManager;
  /// The HUD's get-out button, taken from the HUD when the object loads.
  Ref<Button> GetOutCar;
  /// True while the player is seated.
  bool isPlayerIn = false;
  /// True from boarding until leaving.
  bool opened = false;
  /// Lock-out after boarding, seconds (default 1).
  float waitTime = 1.0f;
  /// True during the lock-out.
  bool temp = false;
  /// Objective reported on boarding (default "SitInCar").
  std::string sitInObjectiveName = "SitInCar";
  /// Objective reported on leaving through the button (default "GetOutofCar").
  std::string GetOutObjectiveName = "GetOutofCar";

  /// Name of the get-out point made when the scene sets none.
  static constexpr const char* kGetOutPositionName = "Get Out Position";
  /// Local position of that point: beside the driver's door, metres.
  static constexpr Vector3 kGetOutLocalPosition{-1.5f, 0, 0};
  /// The enter/exit key unseats the player below this speed, m/s.
  static constexpr float kKeyLeaveSpeed = 0.5f;
  /// The get-out button shows and works below this speed, m/s.
  static constexpr float kButtonLeaveSpeed = 0.1f;
  /// Camera switch counter set on boarding: past the last mode, so the camera starts from its first.
  static constexpr int32_t kCameraSwitchOnBoarding = 10;

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Message entry point: boards `fpsplayer` (null: the level manager's Player) unless locked out or ridden.
  void Act(GameObject* fpsplayer);
  /// Seats the player, hands over controls and cameras, reports sitInObjectiveName.
  void GetIn();
  /// Unseats the player at getOutPosition, upright; no state change, no objective.
  void GetOut();
  /// The HUD get-out button: fades, switches to on foot, unseats 1 s later, reports GetOutObjectiveName.
  void GetOutofCar();

  static void Reflect(TypeInfo<Vexa_EnterExitCar>& t);

 private:
  Sequence Boarding(Ref<GameObject> fpsplayer);
  Sequence HideDashboard();
  VehicleSettings& Settings();
  LevelManager& Level() const;
  HUD_PopupManager& Hud() const;
  VehicleCamera* vehicleCamera() const;
  void SetFirstChildActive(bool value);
};

}  // namespace wm
