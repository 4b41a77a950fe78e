#pragma once
// Vexa_EnterExitPlayer: boarding the level's vehicle from the player side.
// Looks straight ahead for an enterable vehicle, offers the HUD's sit-in
// button (and, on keyboards, the enter/exit key) and sends the vehicle the
// message "Act" with the rider.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/packages/vehicle_settings.h"
#include "platform/physics/physics.h"
#include "platform/sched/sequence.h"
#include "platform/ui/button.h"

namespace wm {

class GameManager;
class HUD_PopupManager;

/// How the player's view is set up; a third-person player looks from above its feet.
enum class PlayerType : int32_t { FPS = 0, TPS = 1 };

}  // namespace wm

WM_ENUM(wm::PlayerType, {"FPS", 0}, {"TPS", 1})

namespace wm {

class Vexa_EnterExitPlayer : public Behaviour {
  WM_COMPONENT(Vexa_EnterExitPlayer, Behaviour)

  /// The vehicle package's settings, fetched on first use (run time).
  VehicleSettings* VexaSettingsInstance = nullptr;
  /// Camera set-up (default TPS: the game is third-person). Editor-set.
  PlayerType playerType = PlayerType::TPS;
  /// The object seated as the rider; defaults at start to the player's root (see Start).
  Ref<GameObject> rootOfPlayer;
  /// Look-ahead distance, metres (default 2).
  float maxRayDistance = 2.0f;
  /// Height added to the ray origin for TPS, metres (default 1).
  float rayHeight = 1.0f;
  /// The player's own camera object, on while this component is. Editor-set.
  Ref<GameObject> TPSCamera;
  /// The level's game manager, found by tag when missing.
  Ref<GameManager> gameManager;
  /// The HUD's sit-in button, taken from the HUD at start.
  Ref<Button> SitInCar;
  /// Draw the keyboard prompt. Editor-set.
  bool showGui = false;
  /// This frame's look-ahead hit.
  RaycastHit hit2;

  /// Tag of the objects switched off when the player starts.
  static constexpr const char* kVehicleCamTag = "vexacam";
  /// Seconds between the sit-in button and the boarding (under the fade).
  static constexpr float kSitInDelay = 1.0f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;

  /// The sit-in button: fades and boards the vehicle last looked at.
  void Sitin();
  /// Seats the player in `Mycar` at once (no fade, no wait): a level that starts riding.
  void startSitIn(Transform& Mycar);
  /// Fade, wait 1 s, then ask the vehicle above `car` to board the rider.
  Sequence SitCar(Ref<Transform> car);

  /// The keyboard prompt for the current enter/exit key.
  std::string PromptText();

  static void Reflect(TypeInfo<Vexa_EnterExitPlayer>& t);

 private:
  VehicleSettings& Settings();
  void FindGameManager();
  HUD_PopupManager& Hud() const;
  /// Sends "Act" with the rider to the car controller in the parents of `car`.
  void SendAct(Transform* car);
  bool SitInShowing() const;
};

}  // namespace wm
