/*
 * Turns trigger events into writes of one animator integer, each gated by Qualifies, which checks
 * the collider's tag against the player state held by the level manager. Entry and exit write only
 * when the value would change, while stay writes every time, so a body that starts to qualify when
 * already inside still opens the door. The level manager is looked up at start and again on an
 * event that finds the reference empty.
 */
#include "scripts/GarageDoorController.h"

#include "level/LevelManager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_of.h"

namespace wm {

void GarageDoorController::Start() {
  anim = GarageDoor->gameObject().GetComponent<Animator>();
  FindLevelManager();
}

void GarageDoorController::FindLevelManager() {
  GameObject* go = engine().FindWithTag(LevelManager::kTag);
  LM = go ? go->GetComponent<LevelManager>() : nullptr;
}

bool GarageDoorController::Qualifies(const Collider& other) {
  if (!LM) FindLevelManager();
  LevelManager* lm = LM.Get();
  if (!lm) {
    // Nobody can say whether the player rides, so no body opens the door. Logged once,
    // as the stay event would otherwise repeat it every physics step.
    if (!reportedNoLevelManager_)
      engine().log.Error(gameObject().Path() +
                         " (GarageDoorController): no object tagged LevelManager; the door stays");
    reportedNoLevelManager_ = true;
    return false;
  }
  // Tag and state must agree: a parked vehicle does not count while the player is on foot, nor the
  // character's collider while the player rides.
  if (other.CompareTag("Player") && lm->getPlayerState() == PlayerState::onFoot) return true;
  return other.CompareTag("PlayerVehicle") && lm->getPlayerState() == PlayerState::onRide;
}

void GarageDoorController::OnTriggerEnter(Collider& other) {
  if (!Qualifies(other) || anim->GetInteger(kDoorParameter) == 1) return;
  anim->SetInteger(kDoorParameter, 1);
  engine().log.Info("enter");
}

void GarageDoorController::OnTriggerStay(Collider& other) {
  if (!Qualifies(other)) return;
  anim->SetInteger(kDoorParameter, 1);
  engine().log.Info("stay");
}

void GarageDoorController::OnTriggerExit(Collider& other) {
  if (!Qualifies(other) || anim->GetInteger(kDoorParameter) == 0) return;
  anim->SetInteger(kDoorParameter, 0);
  engine().log.Info("exit");
}

void GarageDoorController::Reflect(TypeInfo<GarageDoorController>& t) {
  t.Field("GarageDoor", &GarageDoorController::GarageDoor);
}

}  // namespace wm
