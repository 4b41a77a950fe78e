#pragma once
// The ground a navigation mesh is baked from: the solid, static colliders of a level,
// turned into one triangle soup in world space.
//
// What counts as static scenery: an enabled, non-trigger box, sphere or capsule collider
// on an object active under the root, that no rigid body moves, that is not a character
// controller and that is not on an object walked by a NavMeshAgent (those move).

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace wm {

class GameObject;

/// Triangles in world space: three floats a vertex, three vertex indices a triangle.
struct NavGeometry {
  /// x, y, z of each vertex, metres.
  std::vector<float> verts;
  /// Vertex indices, three per triangle, counter-clockwise seen from outside.
  std::vector<int> tris;
  /// World box around every vertex (zero when empty).
  Vector3 min{}, max{};

  /// The inside of one collider: its outline seen from above (convex, x/z pairs) between
  /// two heights. A bake clears walkable ground found inside (the floor under a building).
  struct Solid {
    std::vector<float> outline;
    float bottom = 0, top = 0;
  };
  std::vector<Solid> solids;

  int vertexCount() const { return static_cast<int>(verts.size() / 3); }
  int triangleCount() const { return static_cast<int>(tris.size() / 3); }
  bool empty() const { return tris.empty(); }

  /// Adds a box given by its eight world corners (in the order of the local +-x, +-y, +-z bits).
  void AddBox(const Vector3 (&corners)[8]);
  /// Adds an upright prism of `sides` sides around a vertical axis (spheres, capsules).
  void AddUprightPrism(Vector3 baseCenter, float radius, float height, int sides = 8);
};

/// The static scenery under `root` (the root included), in scene order.
NavGeometry CollectNavGeometry(const GameObject& root);

}  // namespace wm
