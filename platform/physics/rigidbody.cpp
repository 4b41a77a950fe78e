/*
 * Ties a rigid body to the physics system while it is enabled, and sorts incoming forces into
 * three pending sums that wait for the next step.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"

namespace wm {

Rigidbody::~Rigidbody() {
  if (system_) system_->Deactivate(*this, false);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse:
      // Divides by the mass at the time of the call, so a later mass change has no effect: 10
      // newton-seconds on 2 kg queue 5 m/s.
      if (mass > 0) pendingVelocityChange_ += force / mass;
      break;
    case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
  }
}

void Rigidbody::OnEnable() { engine().Service<PhysicsSystem>().Activate(*this); }

void Rigidbody::OnDisable() {
  if (system_) system_->Deactivate(*this);
}

void Rigidbody::Reflect(TypeInfo<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity);
}

}  // namespace wm
