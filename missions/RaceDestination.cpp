/*
 * Turns a tagged collider's arrival into a level failure through the level manager.
 */
#include "missions/RaceDestination.h"

#include "level/LevelManager.h"
#include "missions/level_lookup.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_of.h"

namespace wm {

void RaceDestination::Start() { LM = LevelManagerOnTagged(LevelManager::kTag); }

void RaceDestination::OnTriggerEnter(Collider& other) {
  // Logged before the tag test, so the rival's arrival is written too.
  engine().log.Info(other.gameObject().name);
  if (other.CompareTag(kRivalTag)) LM->Failed();
}

}  // namespace wm
