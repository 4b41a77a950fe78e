#include "world/register_world.h"

#include "world/Vexa_EnterExitCar.h"
#include "world/Vexa_EnterExitPlayer.h"
#include "world/AgentAI.h"
#include "world/NM_MoveToDes.h"
#include "world/NM_Patrol.h"
#include "world/startNavmesh.h"
#include "platform/scene/type_of.h"

namespace wm {

void RegisterWorldTypes() {
  auto& r = Registry::Global();
  r.Register<Vexa_EnterExitCar>();
  r.Register<Vexa_EnterExitPlayer>();
  r.Register<AgentAI>();
  r.Register<NM_MoveToDes>();
  r.Register<NM_Patrol>();
  r.Register<startNavmesh>();
  (void)r;
}

}  // namespace wm
