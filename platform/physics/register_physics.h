#pragma once
// Registers the collider, character controller and rigid body components with the global
// type registry, so scene files can name them.

namespace wm {

/// Registers Collider, BoxCollider, SphereCollider, CapsuleCollider, CharacterController and Rigidbody (idempotent).
void RegisterPhysicsTypes();

}  // namespace wm
