/*
 * Hands one engine to the physics, navigation and UI installers in turn, keeping no state itself.
 */
#include "platform/install.h"

#include "platform/core/engine.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/ui_event_system.h"

namespace wm {

void InstallEngineModules(Engine& engine) {
  InstallPhysics(engine);
  InstallNavigation(engine);
  InstallUi(engine);
}

}  // namespace wm
