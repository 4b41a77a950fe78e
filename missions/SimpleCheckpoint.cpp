/*
 * Hands the chain on when called from outside, leaving the sibling lookup and removal to the
 * shared chain functions.
 */
#include "missions/SimpleCheckpoint.h"

#include "level/LevelManager.h"
#include "missions/checkpoint_chain.h"
#include "missions/level_lookup.h"
#include "platform/scene/type_of.h"

namespace wm {

void SimpleCheckpoint::Start() { LM = LevelManagerOnTagged("GameManager"); }

void SimpleCheckpoint::ActivateNext() { ActivateNextLink(gameObject()); }

// LM is public but not listed, as Start fills it.
void SimpleCheckpoint::Reflect(TypeInfo<SimpleCheckpoint>& t) {
  t.Field("triggerType", &SimpleCheckpoint::triggerType).Method("ActivateNext", &SimpleCheckpoint::ActivateNext);
}

}  // namespace wm
