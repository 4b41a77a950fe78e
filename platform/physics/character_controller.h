#pragma once
// CharacterController: an upright capsule collider that game code walks with Move.
//
// Rules:
// - Move slides the capsule along solid colliders (triggers never block) and writes the
//   new position to the transform at once; trigger hooks for the new place come with the
//   next physics step.
// - isGrounded and the collision flags describe the last Move; velocity is the last
//   Move's actual displacement divided by the frame's delta time (the physics step inside
//   FixedUpdate).
// - Move on a controller that is disabled or on an inactive object does nothing.

#include <cstdint>

#include "platform/physics/collider.h"

namespace wm {

/// Which sides of the capsule touched something during a Move.
struct CollisionFlags {
  /// Bitwise or of CollisionFlag values.
  uint8_t bits = 0;
  bool none() const { return bits == 0; }
  bool sides() const { return Has(CollisionFlag::Sides); }
  bool above() const { return Has(CollisionFlag::Above); }
  bool below() const { return Has(CollisionFlag::Below); }
  bool Has(CollisionFlag f) const { return (bits & static_cast<uint8_t>(f)) != 0; }
};

/// The walking capsule of a player or character.
class CharacterController : public Collider {
  WM_COMPONENT(CharacterController, Collider)

  /// Capsule radius in metres (default 0.5).
  float radius = 0.5f;
  /// Capsule total height including both caps, metres (default 2).
  float height = 2.0f;

  /// Moves by `motion` metres (world axes), sliding along solids; returns what it touched.
  CollisionFlags Move(Vector3 motion);
  /// Walks at `speed` metres per second on the ground plane (its y is ignored) with
  /// gravity pulling; true when the move ended on the ground.
  bool SimpleMove(Vector3 speed);

  /// The last Move ended standing on something.
  bool isGrounded() const { return flags_.below(); }
  /// Flags of the last Move.
  CollisionFlags collisionFlags() const { return flags_; }
  /// Displacement of the last Move per second, metres per second.
  Vector3 velocity() const { return velocity_; }

  Shape MakeShape() const override { return Shape::Capsule(radius, height, center); }
  static void Reflect(TypeInfo<CharacterController>& t);

 private:
  CollisionFlags flags_{};
  Vector3 velocity_{};
  float fallSpeed_ = 0;  // SimpleMove's gravity, metres per second (negative falls)
};

}  // namespace wm
