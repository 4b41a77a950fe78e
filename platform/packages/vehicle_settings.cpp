#include "platform/packages/vehicle_settings.h"

#include "platform/core/engine.h"

namespace wm {

VehicleSettings& VehicleSettings::Instance() { return Engine::Current().Service<VehicleSettings>(); }

}  // namespace wm
