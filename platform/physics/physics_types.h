#pragma once
// Plain data of the physics world: body ids, shapes, poses, events and query results.
//
// Sections: ids · shapes and poses · bodies · events · queries and movement results.

#include <cstdint>

#include "platform/core/math.h"

namespace wm {

// ---- ids -------------------------------------------------------------------------------

/// Handle of a body in a PhysicsWorld: slot index + 1 and the slot's generation.
/// All-zero is null. An id goes stale when its body is removed; the world treats stale ids
/// as harmless no-ops (setters do nothing, getters return their defaults).
struct BodyId {
  /// Slot index + 1; 0 means null.
  uint32_t index1 = 0;
  /// Bumped each time the slot is freed, so old ids of a reused slot stay stale.
  uint32_t generation = 0;
  /// True for the null id.
  constexpr bool IsNull() const { return index1 == 0; }
  constexpr bool operator==(const BodyId&) const = default;
};

// ---- shapes and poses ------------------------------------------------------------------

/// Kind of collision shape a body carries.
enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

/// Collision shape in body space. Boxes turn with the body's rotation and stretch with its
/// scale; a sphere's radius is scaled by the largest scale axis; a capsule always stands
/// upright along world y (characters do not tilt), its radius scaled by the larger of x/z
/// scale and its height by y scale.
struct Shape {
  /// Box, sphere or capsule; default box.
  ShapeKind kind = ShapeKind::Box;
  /// Offset of the shape's centre from the body position, in body space (metres).
  Vector3 center{};
  /// Box half extents in metres; default a unit cube.
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};
  /// Sphere / capsule radius in metres; default 0.5.
  float radius = 0.5f;
  /// Capsule total height including both caps, in metres; default 2.
  float height = 2.0f;

  /// Box of the given half extents around a body-space centre.
  static Shape Box(Vector3 halfExtents, Vector3 center = {}) {
    Shape s;
    s.kind = ShapeKind::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
  }
  /// Sphere of the given radius around a body-space centre.
  static Shape Sphere(float radius, Vector3 center = {}) {
    Shape s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
  }
  /// Upright capsule (radius, total height) around a body-space centre.
  static Shape Capsule(float radius, float height, Vector3 center = {}) {
    Shape s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    s.center = center;
    return s;
  }
};

/// Where a body is: world position (metres), rotation and scale (default 1,1,1).
struct Pose {
  /// World position in metres.
  Vector3 position{};
  /// World rotation; need not be exactly unit, the world normalizes it.
  Quaternion rotation{};
  /// Lossy world scale; negative axes count by their size.
  Vector3 scale{1, 1, 1};
};

// ---- bodies ----------------------------------------------------------------------------

/// How a body moves.
enum class BodyKind : uint8_t {
  /// Placed by its owner each step with SetPose (static level geometry, trigger volumes).
  Collider,
  /// Moved by MoveCharacter, which slides it along solid bodies.
  Character,
  /// Moved by Integrate from its RigidState (unless kinematic, then placed like a collider).
  Rigid,
};

/// Motion state of a Rigid body.
struct RigidState {
  /// Linear velocity in metres per second.
  Vector3 velocity{};
  /// Mass in kilograms; default 1. Forces on a body of mass 0 or less are ignored.
  float mass = 1.0f;
  /// Linear drag per second; default 0 (velocity *= 1 / (1 + drag * dt) each integration).
  float drag = 0.0f;
  /// Kinematic bodies are not integrated: their owner places them with SetPose.
  bool kinematic = false;
  /// Whether the world's gravity pulls on the body; default true.
  bool useGravity = true;
};

/// Everything needed to add a body to the world.
struct BodyDesc {
  /// Collision shape; default a unit box.
  Shape shape{};
  /// Initial pose.
  Pose pose{};
  /// How the body moves; default Collider.
  BodyKind kind = BodyKind::Collider;
  /// Triggers report overlaps and never block; default solid.
  bool trigger = false;
  /// Disabled bodies take part in nothing; default enabled.
  bool enabled = true;
  /// Layer 0..31 matched against query masks; other values match no mask.
  uint32_t layer = 0;
  /// Opaque pointer handed back in events and hits (the owning collider component).
  void* user = nullptr;
  /// Whether Stay events of this body's trigger pairs are wanted; a pair reports Stay only
  /// when one of its bodies wants it. Default true.
  bool staysHeard = true;
  /// Motion state, used when kind is Rigid.
  RigidState rigid{};
};

// ---- events ----------------------------------------------------------------------------

/// What happened between two bodies during a Step.
enum class PhysicsEventKind : uint8_t {
  /// A trigger pair began overlapping this step.
  Enter,
  /// A trigger pair overlaps this step and overlapped the previous one.
  Stay,
  /// A trigger pair overlapped the previous step and does not now (both bodies still enabled).
  Exit,
  /// Two solid bodies, at least one a character or rigid body, began touching.
  CollisionEnter,
};

/// One event from Step. For trigger events `a` is the trigger and `b` the other body (when
/// both are triggers, `a` is the one with the lower id). For CollisionEnter `a` has the
/// lower id.
struct PhysicsEvent {
  /// Enter, Stay, Exit or CollisionEnter.
  PhysicsEventKind kind = PhysicsEventKind::Enter;
  /// The trigger (trigger events) or the lower-id body (collisions).
  BodyId a{};
  /// The other body.
  BodyId b{};
  /// `user` of body a.
  void* userA = nullptr;
  /// `user` of body b.
  void* userB = nullptr;
  /// True when b is a trigger too.
  bool bIsTrigger = false;
  /// CollisionEnter: unit direction that pushes a away from b; zero for trigger events.
  Vector3 normal{};
};

// ---- queries and movement results ------------------------------------------------------

/// Nearest body hit by a ray or line cast of the world (components get RaycastHit, physics.h).
struct BodyHit {
  /// World point where the ray meets the surface.
  Vector3 point{};
  /// Unit surface normal at the point, facing the ray origin.
  Vector3 normal{};
  /// Distance from the origin along the ray, in metres.
  float distance = 0.0f;
  /// Body that was hit.
  BodyId body{};
  /// That body's `user`.
  void* user = nullptr;
};

/// Which parts of a character touched something during a MoveCharacter, as bit flags.
enum class CollisionFlag : uint8_t {
  /// A wall: contact normal within 45 degrees of horizontal.
  Sides = 1,
  /// A ceiling: contact normal pointing down (more than 45 degrees from horizontal).
  Above = 2,
  /// Ground: contact normal pointing up (more than 45 degrees from horizontal).
  Below = 4,
};

/// Outcome of MoveCharacter.
struct MoveResult {
  /// Character body position after the move.
  Vector3 position{};
  /// Bitwise or of CollisionFlag values.
  uint8_t flags = 0;
  /// True when the move touched something with the given flag.
  bool Has(CollisionFlag f) const { return (flags & static_cast<uint8_t>(f)) != 0; }
  /// True when the move ended standing on something.
  bool Grounded() const { return Has(CollisionFlag::Below); }
};

}  // namespace wm
