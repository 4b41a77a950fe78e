#pragma once
// The plain collider shapes: box, sphere and upright capsule. Sizes are in the object's
// local space; the transform's scale stretches them (see Shape in physics_types.h).

#include "platform/physics/collider.h"

namespace wm {

/// A box collider.
class BoxCollider : public Collider {
  WM_COMPONENT(BoxCollider, Collider)

  /// Full size along local x, y, z in metres (default 1, 1, 1).
  Vector3 size{1, 1, 1};

  Shape MakeShape() const override { return Shape::Box(size * 0.5f, center); }
  static void Reflect(TypeInfo<BoxCollider>& t);
};

/// A sphere collider.
class SphereCollider : public Collider {
  WM_COMPONENT(SphereCollider, Collider)

  /// Radius in metres (default 0.5).
  float radius = 0.5f;

  Shape MakeShape() const override { return Shape::Sphere(radius, center); }
  static void Reflect(TypeInfo<SphereCollider>& t);
};

/// An upright capsule collider (it stays upright whatever the object's rotation).
class CapsuleCollider : public Collider {
  WM_COMPONENT(CapsuleCollider, Collider)

  /// Radius in metres (default 0.5).
  float radius = 0.5f;
  /// Total height including both caps, metres (default 2).
  float height = 2.0f;

  Shape MakeShape() const override { return Shape::Capsule(radius, height, center); }
  static void Reflect(TypeInfo<CapsuleCollider>& t);
};

}  // namespace wm
