#pragma once
// Vehicle package: the camera that follows the player's car. It cycles through
// its camera modes on ChangeCamera; a switch counter past the last mode starts
// again from the first (the boarding sets it high to start from Chase).

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace wm {

/// Viewpoints of the vehicle camera, in switching order.
enum class VehicleCameraMode : int32_t { Chase = 0, Cockpit = 1, Bumper = 2, Top = 3 };

}  // namespace wm

WM_ENUM(wm::VehicleCameraMode, {"Chase", 0}, {"Cockpit", 1}, {"Bumper", 2}, {"Top", 3})

namespace wm {

class VehicleCamera : public Behaviour {
  WM_COMPONENT(VehicleCamera, Behaviour)

  /// Number of camera modes.
  static constexpr int32_t kModeCount = 4;

  /// The car the camera follows (unset until told).
  Ref<GameObject> playerCar;
  /// Index of the current mode; ChangeCamera advances it (default 0).
  int32_t cameraSwitchCount = 0;
  /// The current mode (default Chase).
  VehicleCameraMode cameraMode = VehicleCameraMode::Chase;
  /// Chase mode: metres behind the car (default 6).
  float chaseDistance = 6;
  /// Chase mode: metres above the car (default 2).
  float chaseHeight = 2;

  /// Makes `car` the player's car, the one followed.
  void SetPlayerCar(GameObject* car) { playerCar = Ref<GameObject>(car); }
  /// Next mode: advances the counter, back to the first mode past the last one.
  void ChangeCamera();

  /// Places the camera for its mode behind, inside or above the car.
  void LateUpdate() override;

  static void Reflect(TypeInfo<VehicleCamera>& t);
};

}  // namespace wm
