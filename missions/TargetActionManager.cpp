/*
 * Picks one reaction by kind when the player enters and applies it to objects and animators found
 * by fixed index. Most kinds finish within the trigger call, while Animal and Food start a
 * sequence for the delayed part. The lists are checked at each access, so a kind needs only the
 * entries it uses.
 */
#include "missions/TargetActionManager.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_of.h"
#include "world/NM_Patrol.h"

namespace wm {

GameObject& TargetActionManager::Target(size_t i) const {
  if (i >= ActivateAction.size()) throw MissingReference("ActivateAction has no element " + std::to_string(i));
  return ActivateAction[i].Require();
}

Animator& TargetActionManager::Anim(size_t i) const {
  if (i >= ObjectAnimators.size()) throw MissingReference("ObjectAnimators has no element " + std::to_string(i));
  return ObjectAnimators[i].Require();
}

// One-way: running it again leaves object 0 off and object 1 on. Object 0 goes off first, so a
// missing entry 1 throws with object 0 already hidden.
void TargetActionManager::SwapObjects() {
  Target(0).SetActive(false);
  Target(1).SetActive(true);
}

void TargetActionManager::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  switch (triggerType) {
    case TriggerType::Player: Anim(0).SetBool("idle", true); break;
    case TriggerType::Animal:
      engine().log.Info("");
      // Needs five entries, each with an NM_Patrol. With three, patrols 0 to 2 are enabled, then
      // Target(3) throws before any animator is touched.
      for (size_t i = 0; i < 5; ++i) Ref<NM_Patrol>(Target(i).GetComponent<NM_Patrol>())->SetEnabled(true);
      Anim(1).SetBool("run", true);
      Anim(2).SetBool("run", true);
      Anim(0).SetBool("happy", true);
      Anim(3).SetBool("run", true);
      Anim(4).SetBool("walk", false);
      StartSequence(AnimStart());
      break;
    case TriggerType::NPC: Anim(0).SetBool("eat", true); break;
    case TriggerType::Enemy:
    case TriggerType::Ball: break;
    case TriggerType::Food: StartSequence(PlayerAnimFood()); break;
    case TriggerType::Dog:
      Target(0).SetActive(false);
      Anim(0).SetBool("jump", true);
      break;
    case TriggerType::Cat: Anim(0).SetBool("kiss", true); break;
    case TriggerType::key: SwapObjects(); break;
  }
}

Sequence TargetActionManager::AnimStart() {
  co_await Wait(kHappySeconds);
  // Looked up after the wait, so no plain reference is held while the sequence is suspended.
  Animator& a = Anim(0);
  a.SetBool("walk", true);
  a.SetBool("happy", false);
}

Sequence TargetActionManager::PlayerAnimFood() {
  co_await Wait(kFoodSwapSeconds);
  SwapObjects();
}

void TargetActionManager::Reflect(TypeInfo<TargetActionManager>& t) {
  t.Field("ActivateAction", &TargetActionManager::ActivateAction)
      .Field("triggerType", &TargetActionManager::triggerType)
      .Field("ObjectAnimators", &TargetActionManager::ObjectAnimators);
}

}  // namespace wm
