#pragma once
// Shapes placed in the world and the exact tests between them: overlap with penetration
// (the minimum translation that separates two shapes) and ray casts. Internal to the
// physics world; the world caches one WorldShape per body.

#include <optional>

#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace wm {

/// Axis-aligned bounding box in world space (metres).
struct Aabb {
  /// Lowest corner.
  Vector3 min{};
  /// Highest corner.
  Vector3 max{};
};

/// True when two boxes overlap or touch.
inline bool Overlaps(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
         b.min.z <= a.max.z;
}

/// A shape with its pose applied: everything in world space.
struct WorldShape {
  /// Box, sphere or capsule.
  ShapeKind kind = ShapeKind::Box;
  /// World centre.
  Vector3 center{};
  /// Box: unit world axes of the box's local x, y, z.
  Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  /// Box: half extents along `axis`, metres.
  Vector3 half{};
  /// Sphere / capsule radius, metres.
  float radius = 0.0f;
  /// Capsule: half length of the upright inner segment, metres.
  float halfSegment = 0.0f;
  /// Box whose axes are the world axes (in some order), so its AABB is exact.
  bool axisAligned = true;
  /// Box whose axes are exactly world x, y, z: local and world offsets agree.
  bool unrotated = true;
};

/// Places a body-space shape at a pose.
WorldShape MakeWorldShape(const Shape& shape, const Pose& pose);

/// World bounds of a placed shape.
Aabb BoundsOf(const WorldShape& s);

/// Smallest half-size of a shape, metres: how far it may move in one sub-step without
/// passing through a thin obstacle.
float SmallestExtent(const WorldShape& s);

/// How two shapes overlap: `normal` (unit) moves `a` out of `b` by `depth` metres.
struct Contact {
  /// Unit direction that separates a from b.
  Vector3 normal{};
  /// Penetration depth in metres; negative is a gap.
  float depth = 0.0f;
};

/// True when a and b overlap or are closer than `margin` metres; fills `out` then.
bool Collide(const WorldShape& a, const WorldShape& b, float margin, Contact* out);

/// Collide's answer without the contact (cheaper for pairs that need only the yes or no).
bool Touches(const WorldShape& a, const WorldShape& b, float margin);

/// Ray hit on one shape: distance along the unit direction and the surface normal.
struct ShapeRayHit {
  /// Distance from the origin, metres.
  float distance = 0.0f;
  /// Unit outward normal.
  Vector3 normal{};
};

/// How far outside a surface a point still counts as on it, metres (float noise of a pose).
inline constexpr float kRaySurfaceSlack = 1e-5f;
/// A ray hit nearer than this, metres, is checked for an origin on the surface (a grazing ray
/// from within kRaySurfaceSlack of a surface meets it well within this).
inline constexpr float kRayNearHit = 0.01f;

/// True when the point is inside the shape or on its surface (within kRaySurfaceSlack).
bool ContainsPoint(const WorldShape& s, Vector3 p);

/// Casts a ray (unit `dir`) against a shape up to maxDistance. A shape that contains the
/// origin, on its surface included, is never hit, so a caster standing inside a volume (a
/// character's look-ahead from inside its own capsule) sees past it.
std::optional<ShapeRayHit> RayCast(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDistance);

}  // namespace wm
