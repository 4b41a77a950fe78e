#pragma once
// Vehicle package: the settings every vehicle component reads. One instance
// per engine, created on first use (VehicleSettings::Instance()); a real
// package would load it from its own settings asset.

#include <cstdint>

#include "platform/input/input.h"

namespace wm {

/// Where the vehicle's driving input comes from.
enum class VehicleControllerType : int32_t {
  /// Keyboard axes and keys (desktop, headless bots).
  Keyboard = 0,
  /// On-screen touch controls.
  Mobile = 1,
  /// The game feeds the inputs itself.
  Custom = 2,
};

/// The vehicle package's settings.
struct VehicleSettings {
  /// Key that gets the player into and out of a vehicle (default E).
  KeyCode enterExitVehicleKey = KeyCode::E;
  /// A vehicle left by its driver keeps its engine running (default false: it stops).
  bool keepEnginesAlive = false;
  /// Input source of the driven vehicle (default Keyboard).
  VehicleControllerType controllerType = VehicleControllerType::Keyboard;

  /// The current engine's settings, created on first use.
  static VehicleSettings& Instance();
};

}  // namespace wm
