/*
 * Enters the world component classes into the global type registry, one Register call per class.
 * The calls pass nothing but the type, so a new component needs its header included above and one
 * more line in the function.
 */
#include "world/register_world.h"

#include "world/Vexa_EnterExitCar.h"
#include "world/Vexa_EnterExitPlayer.h"
#include "world/AgentAI.h"
#include "world/NM_MoveToDes.h"
#include "world/NM_Patrol.h"
#include "world/startNavmesh.h"
#include "world/AvoidObject.h"
#include "world/BallMovement.h"
#include "world/CamCollision.h"
#include "world/ControlObjectives.h"
#include "world/ControlsShift.h"
#include "world/DancePadLight.h"
#include "world/LevelKitAttack.h"
#include "world/LevelKitFollowCamera.h"
#include "world/LevelKitInputController.h"
#include "world/LevelKitStatus.h"
#include "world/PlayGUI.h"
#include "world/PlayerController.h"
#include "platform/scene/type_of.h"

namespace wm {

void RegisterWorldTypes() {
  // Bound by reference so that the calls reach the shared registry and not a local copy.
  auto& r = Registry::Global();
  // The class is a template argument, so its full definition comes from the include above.
  r.Register<Vexa_EnterExitCar>();
  r.Register<Vexa_EnterExitPlayer>();
  r.Register<AgentAI>();
  r.Register<NM_MoveToDes>();
  r.Register<NM_Patrol>();
  r.Register<startNavmesh>();
  r.Register<PlayerController>();
  r.Register<ControlsShift>();
  r.Register<ControlObjectives>();
  r.Register<PlayGUI>();
  r.Register<CamCollision>();
  r.Register<AvoidObject>();
  r.Register<DancePadLight>();
  r.Register<BallMovement>();
  r.Register<LevelKitStatus>();
  r.Register<LevelKitAttack>();
  r.Register<LevelKitInputController>();
  r.Register<LevelKitFollowCamera>();
  (void)r;
}

}  // namespace wm
