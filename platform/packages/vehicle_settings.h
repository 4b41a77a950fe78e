#pragma once
// Vehicle package: the settings every vehicle component reads. One instance
// per engine (VehicleSettings::Instance()), made when the package first needs
// it: from a VehiclePackageSettings component if the loaded scenes hold one
// (on any object, active or not), else the defaults; a script's `settings`
// then apply on top.

#include <cstdint>
#include <functional>

#include "platform/core/component.h"
#include "platform/input/input.h"
#include "platform/input/key_code_enum.h"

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

}  // namespace wm

WM_ENUM(wm::VehicleControllerType, {"Keyboard", 0}, {"Mobile", 1}, {"Custom", 2})

namespace wm {

/// The vehicle package's settings.
struct VehicleSettings {
  /// Key that gets the player into and out of a vehicle (default E).
  KeyCode enterExitVehicleKey = KeyCode::E;
  /// A vehicle left by its driver keeps its engine running (default false: it stops).
  bool keepEnginesAlive = false;
  /// Input source of the driven vehicle (default Keyboard).
  VehicleControllerType controllerType = VehicleControllerType::Keyboard;

  /// The current engine's settings, made on first use (see the top of this file).
  static VehicleSettings& Instance();

  static constexpr const char* kTypeName = "VehicleSettings";
  static void Reflect(RecordInfo<VehicleSettings>& r);
};

/// The engine service behind VehicleSettings::Instance().
struct VehicleSettingsService {
  VehicleSettings settings;
  /// Set once the scenes were looked at; later loads do not change the settings.
  bool made = false;
  /// Applied after the scene's values when the settings are made (a script's `settings`).
  std::function<void(VehicleSettings&)> overrides;
};

/// A scene's vehicle package settings: put one on any object; the package reads it when it
/// first needs its settings.
class VehiclePackageSettings : public Component {
  WM_COMPONENT(VehiclePackageSettings, Component)

  /// Key that gets the player into and out of a vehicle (default E).
  KeyCode enterExitVehicleKey = KeyCode::E;
  /// A vehicle left by its driver keeps its engine running (default false).
  bool keepEnginesAlive = false;
  /// Input source of the driven vehicle (default Keyboard).
  VehicleControllerType controllerType = VehicleControllerType::Keyboard;

  static void Reflect(TypeInfo<VehiclePackageSettings>& t);
};

}  // namespace wm
