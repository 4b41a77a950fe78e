/*
 * Finds the level manager by tag on each player entry instead of caching it, so it needs no Start
 * or reference.
 */
#include "world/AvoidObject.h"

#include "level/LevelManager.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_of.h"

namespace wm {

void AvoidObject::OnTriggerEnter(Collider& other) {
  if (other.tag() != "Player") return;
  GameObject* go = engine().FindWithTag(LevelManager::kTag);
  Ref<LevelManager>(go ? go->GetComponent<LevelManager>() : nullptr)->Failed();
}

}  // namespace wm
