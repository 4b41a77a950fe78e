#include "world/LevelKitInputController.h"

#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "platform/core/engine.h"
#include "platform/scene/type_of.h"

namespace wm {

void LevelKitInputController::Start() {
  GameObject* lm = engine().FindWithTag(LevelManager::kTag);
  levelManager = lm ? lm->GetComponent<LevelManager>() : nullptr;
  levelManager->hudPopupManager->JumpUp->onClick.AddListener([this] { JumpUp(); }, this);
}

void LevelKitInputController::JumpUp() {
  Jump();
  // A delayed call, not a sequence: it survives the player's object being
  // switched off mid-jump (boarding), so the flag never sticks.
  Invoke("EndJump", kJumpSeconds);
}

void LevelKitInputController::Reflect(TypeInfo<LevelKitInputController>& t) {
  t.Method("JumpUp", &LevelKitInputController::JumpUp).Method("EndJump", &LevelKitInputController::EndJump);
}

}  // namespace wm
