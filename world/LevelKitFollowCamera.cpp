#include "world/LevelKitFollowCamera.h"

#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/core/engine.h"
#include "platform/scene/type_of.h"

namespace wm {

void LevelKitFollowCamera::Start() {
  Engine& e = engine();
  GameObject* gmObject = e.FindWithTag("GameManager");
  GameManager& gm = Ref<GameManager>(gmObject ? gmObject->GetComponent<GameManager>() : nullptr).Require();
  LevelManager* lm = gm.levelManager.Get();
  if (!lm) {
    // The game manager learns its level manager in the level manager's own
    // start, which may come after this one in scene order; it is the tagged one.
    GameObject* lmObject = e.FindWithTag(LevelManager::kTag);
    lm = lmObject ? lmObject->GetComponent<LevelManager>() : nullptr;
  }
  const Vector3 angles = Ref<LevelManager>(lm).Require().PlayerInitialPosition->eulerAngles();
  initialPitch = angles.x;
  initialYaw = angles.y;
}

}  // namespace wm
