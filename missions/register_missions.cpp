/*
 * Enters the mission component types in the global registry, which is how scene files come to know
 * them.
 */
#include "missions/register_missions.h"

#include "missions/ArrowPointer.h"
#include "missions/CheckPointSystem.h"
#include "missions/MyCheckPoints.h"
#include "missions/ObjectiveComplete.h"
#include "missions/RaceDestination.h"
#include "missions/SimpleCheckpoint.h"
#include "missions/TargetActionManager.h"
#include "missions/Transponder.h"
#include "platform/scene/type_of.h"

namespace wm {

// Register is a template over the component class, so a new mission component needs both its
// include and a line here.
void RegisterMissionsTypes() {
  auto& r = Registry::Global();
  r.Register<CheckPointSystem>();
  r.Register<SimpleCheckpoint>();
  r.Register<ObjectiveComplete>();
  r.Register<Transponder>();
  r.Register<RaceDestination>();
  r.Register<ArrowPointer>();
  r.Register<MyCheckPoints>();
  r.Register<TargetActionManager>();
}

}  // namespace wm
