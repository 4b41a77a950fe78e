/*
 * Enters the package components in the global registry, one line per type. A new component that
 * scene files should name needs its own line here.
 */
#include "platform/packages/register_packages.h"

#include "platform/packages/character_kit.h"
#include "platform/packages/hud_navigation.h"
#include "platform/packages/particle_effect.h"
#include "platform/packages/screen_fader.h"
#include "platform/packages/vehicle_camera.h"
#include "platform/packages/vehicle_car_controller.h"
#include "platform/packages/vehicle_dashboard.h"
#include "platform/packages/vehicle_wheels.h"
#include "platform/packages/character_kit_status_display.h"
#include "platform/packages/vehicle_settings.h"
#include "platform/scene/type_of.h"

namespace wm {

void RegisterPackageTypes() {
  Registry& r = Registry::Global();
  // ScreenFader has pure virtual methods, so it cannot be instantiated itself; ColorScreenFader is
  // the concrete kind.
  r.Register<ScreenFader>();
  r.Register<ColorScreenFader>();
  r.Register<HudNavigationSystem>();
  r.Register<ParticleEffect>();
  r.Register<VehiclePackageSettings>();
  r.Register<KitFollowCamera>();
  r.Register<KitInputController>();
  r.Register<KitAttack>();
  r.Register<KitStatus>();
  r.Register<KitAllyAI>();
  r.Register<KitEnemyAI>();
  r.Register<KitUIMaster>();
  // This type's header is included separately above, because character_kit.h does not bring it in.
  r.Register<KitStatusDisplay>();
  r.Register<VehicleCarController>();
  r.Register<VehicleCamera>();
  r.Register<VehicleDashboard>();
  r.Register<VehicleWheels>();
}

}  // namespace wm
