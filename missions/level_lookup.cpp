/*
 * Resolves a tag to its LevelManager through the current engine on each call, caching nothing.
 */
#include "missions/level_lookup.h"

#include "level/LevelManager.h"
#include "platform/core/engine.h"

namespace wm {

LevelManager* LevelManagerOnTagged(const std::string& tag) {
  GameObject* go = Engine::Current().FindWithTag(tag);
  return go ? go->GetComponent<LevelManager>() : nullptr;
}

}  // namespace wm
