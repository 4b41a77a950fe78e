#include "world/register_world.h"

#include "world/Vexa_EnterExitCar.h"
#include "world/Vexa_EnterExitPlayer.h"
#include "platform/scene/type_of.h"

namespace wm {

void RegisterWorldTypes() {
  auto& r = Registry::Global();
  r.Register<Vexa_EnterExitCar>();
  r.Register<Vexa_EnterExitPlayer>();
  (void)r;
}

}  // namespace wm
