#pragma once
// BallMovement: a ball the player can push. Each time the player (a collider
// tagged "Player") enters the ball's trigger, the ball's rigid body gets the
// same small force along world +z (and slightly +x), whichever side the player
// came from.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/rigidbody.h"

namespace wm {

class BallMovement : public Behaviour {
  WM_COMPONENT(BallMovement, Behaviour)

  /// The push, newtons, world axes, applied as a force (scaled by the step and the mass).
  static constexpr Vector3 kPush{0.1f, 0, 1};

  /// Editor-set (default 2); not used.
  float pushPower = 2;
  /// The rigid body of the same object, taken at start.
  Ref<Rigidbody> body;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  static void Reflect(TypeInfo<BallMovement>& t);
};

}  // namespace wm
