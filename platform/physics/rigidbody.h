#pragma once
// Rigidbody: moves its object by velocity, gravity and forces each physics step.
//
// Rules:
// - The body that moves is the first active solid collider on the same object (else its
//   first active trigger). Without any collider the object still moves, colliding with
//   nothing. Other colliders on the object and below it follow the transform; they never
//   push the moving body. A body moved by a trigger passes through solids.
// - Forces and velocity changes take effect at the next physics step, in slot order of
//   the world: velocity changes, then gravity (when useGravity), then drag, then the move.
// - A kinematic body is not moved by the step and ignores forces; its transform places it.
// - velocity() reads what the last step left, plus SetVelocity calls since.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wm {

class Collider;
class PhysicsSystem;

/// How AddForce's vector changes the velocity at the next physics step.
enum class ForceMode {
  /// Newtons: velocity += force × step / mass.
  Force,
  /// Newton-seconds: velocity += impulse / mass.
  Impulse,
  /// Metres per second: velocity += change, whatever the mass.
  VelocityChange,
  /// Metres per second squared: velocity += acceleration × step, whatever the mass.
  Acceleration,
};

/// A simulated body: velocity, mass, drag and gravity.
class Rigidbody : public Behaviour {
  WM_COMPONENT(Rigidbody, Behaviour)

  ~Rigidbody() override;

  /// Mass in kilograms (default 1); forces on a mass of 0 or less are ignored.
  float mass = 1.0f;
  /// Linear drag per second (default 0): velocity *= 1 / (1 + drag × step).
  float drag = 0.0f;
  /// Placed by its transform, not moved by the step (default false).
  bool isKinematic = false;
  /// Gravity pulls on the body (default true).
  bool useGravity = true;

  /// Velocity in metres per second, world axes.
  Vector3 velocity() const { return velocity_; }
  /// Replaces the velocity (the next step moves by it).
  void SetVelocity(Vector3 value) { velocity_ = value; }
  /// Adds a force, impulse, velocity change or acceleration for the next physics step.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// The collider whose body this rigid body moves; null when none.
  Collider* drivingCollider() const { return driver_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeInfo<Rigidbody>& t);

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;  // set while active
  uint32_t index_ = UINT32_MAX;      // slot in the system's list
  Collider* driver_ = nullptr;
  Vector3 velocity_{};
  Vector3 stepStartVelocity_{};  // before this step's integration, for collision records
  // Pending for the next step, applied before gravity and drag.
  Vector3 pendingForce_{};           // newtons
  Vector3 pendingAcceleration_{};    // metres per second squared
  Vector3 pendingVelocityChange_{};  // metres per second (impulses already divided by mass)
};

}  // namespace wm
