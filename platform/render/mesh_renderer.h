#pragma once
// MeshRenderer: draws a shape at its object's transform.
//
// The shape is a built-in low-polygon primitive, or a Mesh asset when `mesh` is
// set. Primitive sizes are in the object's own space (its scale sizes them):
// Box 1x1x1 centred; Sphere diameter 1 centred; Capsule radius 0.5, height 2
// along Y, centred; Cylinder diameter 1, height 2 along Y, centred; Cone base
// diameter 1 at y = -0.5, apex at y = +0.5; Plane 1x1 in XZ at y = 0, facing +Y.

#include "platform/core/component.h"
#include "platform/scene/assets.h"

namespace wm {

/// Built-in shapes a MeshRenderer draws when it has no mesh asset.
enum class PrimitiveMesh { None, Box, Sphere, Capsule, Cylinder, Cone, Plane };

}  // namespace wm

WM_ENUM(wm::PrimitiveMesh, {"None", 0}, {"Box", 1}, {"Sphere", 2}, {"Capsule", 3}, {"Cylinder", 4}, {"Cone", 5},
        {"Plane", 6})

namespace wm {

class MeshRenderer : public Behaviour {
  WM_COMPONENT(MeshRenderer, Behaviour)

  /// The built-in shape (default Box); ignored when `mesh` is set.
  PrimitiveMesh primitive = PrimitiveMesh::Box;
  /// A mesh asset that replaces the primitive (default none).
  Ref<Mesh> mesh;
  /// The surface; none draws a neutral grey.
  Ref<Material> material;
  /// Whether the shape darkens what lies behind it from the sun (default true).
  bool castShadows = true;
  /// Whether the sun's shadows darken this shape (default true).
  bool receiveShadows = true;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeInfo<MeshRenderer>& t);

 private:
  friend class RenderWorld;
  int32_t worldSlot_ = -1;  // index in RenderWorld::renderers() while on
};

}  // namespace wm
