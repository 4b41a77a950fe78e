/*
 * Passes a call from outside on to the shared chain handover, without involving the level manager
 * it looked up at start.
 */
#include "missions/ObjectiveComplete.h"

#include "level/LevelManager.h"
#include "missions/checkpoint_chain.h"
#include "missions/level_lookup.h"
#include "platform/scene/type_of.h"

namespace wm {

void ObjectiveComplete::Start() { LM = LevelManagerOnTagged("GameManager"); }

// The result is dropped, so a caller gets no sign that this was the last link.
void ObjectiveComplete::ActivateNext() { ActivateNextLink(gameObject()); }

void ObjectiveComplete::Reflect(TypeInfo<ObjectiveComplete>& t) {
  t.Field("ObjectiveName", &ObjectiveComplete::ObjectiveName)
      .Field("triggerType", &ObjectiveComplete::triggerType)
      .Method("ActivateNext", &ObjectiveComplete::ActivateNext);
}

}  // namespace wm
