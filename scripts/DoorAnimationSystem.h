#pragma once
// DoorAnimationSystem: the first time the player walks into its trigger volume,
// enables the door's animator. Nothing closes the door again.

#include "platform/core/component.h"

namespace wm {

class Animator;

class DoorAnimationSystem : public Behaviour {
  WM_COMPONENT(DoorAnimationSystem, Behaviour)

  /// The door's animator, disabled in the scene until the player arrives. Editor-set.
  Ref<Animator> DoorAnimator;

  /// Enables DoorAnimator when the entering object is tagged "Player".
  void OnTriggerEnter(Collider& other) override;

  static void Reflect(TypeInfo<DoorAnimationSystem>& t);
};

}  // namespace wm
