/*
 * Makes six physics component types known by passing each to the global registry, Collider first,
 * then the box, sphere and capsule colliders, the character controller and Rigidbody.
 */
#include "platform/physics/register_physics.h"

#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

namespace wm {

void RegisterPhysicsTypes() {
  Registry& r = Registry::Global();
  r.Register<Collider>();
  r.Register<BoxCollider>();
  r.Register<SphereCollider>();
  r.Register<CapsuleCollider>();
  r.Register<CharacterController>();
  r.Register<Rigidbody>();
}

}  // namespace wm
