/*
 * Turns a character's death into a single report to the level manager, then swaps the character
 * for its death body.
 */
#include "world/LevelKitStatus.h"

#include "level/LevelManager.h"
#include "platform/core/engine.h"
#include "platform/packages/character_kit_ai.h"
#include "platform/packages/character_kit_ui_master.h"
#include "platform/scene/type_of.h"

namespace wm {
namespace {

LevelManager& TaggedLevelManager(Engine& e) {
  GameObject* go = e.FindWithTag(LevelManager::kTag);
  return Ref<LevelManager>(go ? go->GetComponent<LevelManager>() : nullptr).Require();
}

}  // namespace

void LevelKitStatus::Die() {
  SendDeathMessage();
  GameObject& me = gameObject();
  // The tag is tested before the AI components, so it decides for an object that has both. A
  // character matching no branch reports nothing but still gets its death body.
  if (me.tag == "Player") {
    if (KitUIMaster* ui = GetComponent<KitUIMaster>()) ui->CloseAllWindows();
    TaggedLevelManager(engine()).Failed();
  } else if (GetComponent<KitAllyAI>()) {
    TaggedLevelManager(engine()).Failed();
  } else if (GetComponent<KitEnemyAI>()) {
    TaggedLevelManager(engine()).TaskCompleted(me.tag);
  }
  ReplaceWithDeathBody();
}

}  // namespace wm
