#pragma once
// PlayerController: fields on the player object kept for its scene setup. Its
// forward probe fed nothing, so it is not run; the only work left is placing
// the probe's start point at start.

#include "platform/anim/animator.h"
#include "platform/core/component.h"

namespace wm {

class PlayerController : public Behaviour {
  WM_COMPONENT(PlayerController, Behaviour)

  /// The player's animator. Editor-set; not used.
  Ref<Animator> animator;
  /// Length of the forward probe, metres. Editor-set; not used.
  float MaxRay = 0;
  /// Offset of the probe's start from the object, world axes, metres. Editor-set.
  Vector3 offset{};
  /// Probe start: the object's world position plus `offset`, set at start.
  Vector3 startP{};

  void Start() override;

  static void Reflect(TypeInfo<PlayerController>& t);
};

}  // namespace wm
