/*
 * Builds an engine's vehicle settings on the first request and returns the same object afterwards,
 * so a change made through the reference is seen by later callers.
 */
#include "platform/packages/vehicle_settings.h"

#include "platform/core/engine.h"
#include "platform/scene/type_of.h"

namespace wm {

VehicleSettings& VehicleSettings::Instance() {
  Engine& engine = Engine::Current();
  VehicleSettingsService& service = engine.Service<VehicleSettingsService>();
  if (!service.made) {
    // Set before the overrides run, so an override that calls Instance() gets the values filled so
    // far instead of starting over.
    service.made = true;
    if (auto* scene = engine.FindObjectOfType<VehiclePackageSettings>(/*includeInactive=*/true)) {
      // Copied field by field: a new setting needs a line here as well as in both Reflect methods.
      service.settings.enterExitVehicleKey = scene->enterExitVehicleKey;
      service.settings.keepEnginesAlive = scene->keepEnginesAlive;
      service.settings.controllerType = scene->controllerType;
    }
    // Overrides assigned after this first call are not applied.
    if (service.overrides) service.overrides(service.settings);
  }
  return service.settings;
}

void VehicleSettings::Reflect(RecordInfo<VehicleSettings>& r) {
  r.Field("enterExitVehicleKey", &VehicleSettings::enterExitVehicleKey)
      .Field("keepEnginesAlive", &VehicleSettings::keepEnginesAlive)
      .Field("controllerType", &VehicleSettings::controllerType);
}

void VehiclePackageSettings::Reflect(TypeInfo<VehiclePackageSettings>& t) {
  using S = VehiclePackageSettings;
  t.Field("enterExitVehicleKey", &S::enterExitVehicleKey)
      .Field("keepEnginesAlive", &S::keepEnginesAlive)
      .Field("controllerType", &S::controllerType);
}

}  // namespace wm
