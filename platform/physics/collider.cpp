/*
 * Passes the component's enable, disable and destroy events on to the physics system, using
 * system_ as the sign that there is a body to act on.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace wm {

Transform& Collision::transform() const { return collider->transform(); }

Collider::~Collider() {
  // Removal normally runs OnDestroy first; this covers components that never got there.
  if (system_) system_->Remove(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

Bounds Collider::bounds() const {
  // Uses the stored shape and pose, so edited fields show only after the next sync.
  Aabb box = BoundsOf(MakeWorldShape(shape_, pose_));
  return {(box.min + box.max) * 0.5f, (box.max - box.min) * 0.5f};
}

void Collider::OnEnable() { engine().Service<PhysicsSystem>().Activate(*this); }

// Deactivates without removing, so the collider can be enabled again.
void Collider::OnDisable() {
  if (system_) system_->Deactivate(*this);
}

void Collider::OnDestroy() {
  if (system_) system_->Remove(*this);
}

void Collider::Reflect(TypeInfo<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

}  // namespace wm
