/*
 * Connects the HUD's attack button to Attack while the object loads, reaching the button through
 * the tagged level manager.
 */
#include "world/LevelKitAttack.h"

#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "platform/core/engine.h"
#include "platform/scene/type_of.h"

namespace wm {

void LevelKitAttack::Awake() {
  Engine& e = engine();
  GameObject* gm = e.FindWithTag("GameManager");
  gameManager = gm ? gm->GetComponent<GameManager>() : nullptr;
  GameObject* lm = e.FindWithTag(LevelManager::kTag);
  levelManager = lm ? lm->GetComponent<LevelManager>() : nullptr;
  gameObject().tag = "Player";
  // The level manager's hudPopupManager and its button must already be set at this point.
  levelManager->hudPopupManager->AttackB->onClick.AddListener([this] { Attack(); }, this);
}

}  // namespace wm
