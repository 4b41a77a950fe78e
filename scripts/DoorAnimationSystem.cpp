/*
 * Turns a player's trigger entry into an enabled door animator; no flag is kept, so each further
 * entry repeats the call.
 */
#include "scripts/DoorAnimationSystem.h"

#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_of.h"

namespace wm {

void DoorAnimationSystem::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player")) DoorAnimator->SetEnabled(true);
}

void DoorAnimationSystem::Reflect(TypeInfo<DoorAnimationSystem>& t) {
  t.Field("DoorAnimator", &DoorAnimationSystem::DoorAnimator);
}

}  // namespace wm
