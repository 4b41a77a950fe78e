/*
 * Registers each shape's own size fields by name; isTrigger and center are registered by the
 * Collider base, not repeated here.
 */
#include "platform/physics/colliders.h"

#include "platform/core/engine.h"

namespace wm {

void BoxCollider::Reflect(TypeInfo<BoxCollider>& t) { t.Field("size", &BoxCollider::size); }

void SphereCollider::Reflect(TypeInfo<SphereCollider>& t) { t.Field("radius", &SphereCollider::radius); }

void CapsuleCollider::Reflect(TypeInfo<CapsuleCollider>& t) {
  t.Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
}

}  // namespace wm
