#pragma once
// The physics world: bodies with box, sphere or capsule shapes, trigger and collision
// events computed once per Step, ray/line/sphere queries, and the two movers the collider
// components call (MoveCharacter for character controllers, Integrate for rigid bodies).
//
// Sections: bodies · stepping and events · queries · movement.
//
// Rules:
// - Ids stay valid until RemoveBody. A stale or null id is a harmless no-op: setters do
//   nothing, getters return their defaults, MoveCharacter returns a zero result.
// - The owner sets each Collider's pose every step (SetPose) before calling Step.
// - A body disabled or removed while overlapping has not left: no Exit is reported, the
//   pair is forgotten, and once enabled again inside it enters again (Enter reported).
// - Everything is deterministic: the same calls in the same order give the same events,
//   in the same order, and the same positions.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/physics/collision_shapes.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/spatial_grid.h"

namespace wm {

/// Settings of a physics world.
struct PhysicsSettings {
  /// Gravity on rigid bodies, metres per second squared; default -9.81 on y.
  Vector3 gravity{0, -9.81f, 0};
  /// Broad-phase cell size in metres; default 4 (a few times a typical prop).
  float cellSize = 4.0f;
  /// Solid bodies closer than this (metres) count as touching for CollisionEnter; default 0.01.
  float contactOffset = 0.01f;
};

/// Bodies, their overlaps and the queries and movers on them.
class PhysicsWorld {
 public:
  /// Empty world with the given settings.
  explicit PhysicsWorld(PhysicsSettings settings = {});

  // ---- bodies --------------------------------------------------------------------------

  /// Adds a body; its id stays valid until RemoveBody.
  BodyId AddBody(const BodyDesc& desc);
  /// Removes a body at once; its pairs are forgotten without Exit events.
  void RemoveBody(BodyId id);
  /// True while the id names a body that has not been removed.
  bool IsValid(BodyId id) const;
  /// Number of bodies in the world.
  size_t BodyCount() const { return liveCount_; }

  /// Places a body (the owner calls this for each collider before Step).
  void SetPose(BodyId id, const Pose& pose);
  /// Current pose (after MoveCharacter or Integrate it is where the mover left it).
  Pose GetPose(BodyId id) const;
  /// Replaces the shape; overlaps are re-evaluated at the next Step.
  void SetShape(BodyId id, const Shape& shape);
  /// Enables or disables a body; disabling forgets its pairs without Exit events.
  void SetEnabled(BodyId id, bool enabled);
  /// Whether the body is enabled (false for stale ids).
  bool IsEnabled(BodyId id) const;
  /// Makes a body a trigger or solid; its pairs are forgotten without events.
  void SetTrigger(BodyId id, bool trigger);
  /// Whether the body is a trigger (false for stale ids).
  bool IsTrigger(BodyId id) const;
  /// Sets the layer, 0..31 (other values match no query mask).
  void SetLayer(BodyId id, uint32_t layer);
  /// The body's layer (0 for stale ids).
  uint32_t GetLayer(BodyId id) const;
  /// Whether the body's trigger pairs report Stay (see BodyDesc::staysHeard).
  void SetStaysHeard(BodyId id, bool heard);
  /// The body's opaque user pointer (null for stale ids).
  void* GetUser(BodyId id) const;
  /// Replaces a Rigid body's motion state; ignored for other kinds.
  void SetRigidState(BodyId id, const RigidState& state);
  /// A Rigid body's motion state; nullopt for other kinds and stale ids.
  std::optional<RigidState> GetRigidState(BodyId id) const;

  // ---- stepping and events -------------------------------------------------------------

  /// Computes overlaps and returns this step's events: trigger pairs (a trigger against any
  /// other enabled body, triggers included) as Enter, Stay (every step after the Enter step
  /// while still overlapping, when a side hears stays) and Exit; solid pairs with a character or rigid body on at
  /// least one side as CollisionEnter when they begin touching. Trigger events come first,
  /// then collisions, each in order of the pair's body slots (lower slot, then higher), so
  /// the order is deterministic. Valid until the next Step.
  const std::vector<PhysicsEvent>& Step();
  /// Events of the last Step.
  const std::vector<PhysicsEvent>& Events() const { return events_; }

  // ---- queries -------------------------------------------------------------------------
  // Disabled bodies are never found. A body's layer must be in `layerMask` (bit per layer).
  // Triggers are skipped unless `hitTriggers`. Casts ignore shapes containing their origin.

  /// Nearest hit along a ray within maxDistance metres; `direction` need not be unit. A
  /// zero direction hits nothing. Equal distances go to the lower body slot.
  std::optional<BodyHit> Raycast(Vector3 origin, Vector3 direction,
                                 float maxDistance = std::numeric_limits<float>::infinity(),
                                 uint32_t layerMask = 0xFFFFFFFFu, bool hitTriggers = false) const;
  /// Nearest hit on the segment from `from` to `to`.
  std::optional<BodyHit> Linecast(Vector3 from, Vector3 to, uint32_t layerMask = 0xFFFFFFFFu,
                                  bool hitTriggers = false) const;
  /// Ids of the bodies overlapping or touching a sphere, sorted by slot.
  std::vector<BodyId> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = 0xFFFFFFFFu,
                                    bool hitTriggers = false) const;

  // ---- movement ------------------------------------------------------------------------

  /// Moves a Character body by `delta` metres, sliding along solid non-trigger bodies: it
  /// goes in sub-steps no longer than half its radius (so it does not tunnel through walls
  /// at walking speeds; at most 64 sub-steps, a longer jump may pass thin walls) and after
  /// each pushes out of every solid it penetrates along the minimum translation. Returns
  /// the final position and which sides touched. Other kinds and disabled bodies stay put.
  MoveResult MoveCharacter(BodyId id, Vector3 delta);
  /// Adds a force in newtons to a non-kinematic Rigid body: at the next Integrate its
  /// velocity changes by force * dt / mass.
  void AddForce(BodyId id, Vector3 force);
  /// Advances enabled, non-kinematic Rigid bodies by dt seconds, in slot order: forces,
  /// gravity (when useGravity), drag (v *= 1 / (1 + drag * dt)), then the move, pushing out
  /// of solids that are not themselves moved by Integrate and removing the velocity into
  /// their surface. Rigid bodies do not push each other, nor are they pushed by solids the
  /// same-body test claims as their own parts. A trigger rigid body never blocks or is
  /// blocked: it moves straight through everything.
  void Integrate(float dt);

  /// Answers whether a solid is part of the same rigid body as the mover overlapping it,
  /// given both bodies' `user` pointers (a vehicle's own child colliders).
  using SameBodyTest = std::function<bool(void* moverUser, void* solidUser)>;
  /// Installs the test Integrate asks before pushing a rigid body out of a solid it
  /// penetrates; asked only then. Default none: every solid pushes.
  void SetSameBodyTest(SameBodyTest test) { sameBody_ = std::move(test); }

 private:
  // What a Step reads (ids, flags, the placed shape) comes first, so a pair test and its
  // event touch the first two cache lines of each body and no more.
  struct alignas(64) Body {
    uint32_t generation = 0;
    bool alive = false;
    BodyKind kind = BodyKind::Collider;
    bool trigger = false;
    bool enabled = true;
    uint32_t layer = 0;
    bool moved = false;  // placed, reshaped, enabled or retyped since the last Step
    bool staysHeard = true;
    void* user = nullptr;
    WorldShape world{};
    Aabb bounds{};
    Shape shape{};
    Pose pose{};
    RigidState rigid{};
    Vector3 force{};
  };
  enum class PairKind : uint8_t { Trigger, Contact };
  struct Pair {
    uint64_t key = 0;  // lower slot << 32 | higher slot
    PairKind kind = PairKind::Trigger;
  };

  Body* Find(BodyId id);
  const Body* Find(BodyId id) const;
  BodyId IdOf(uint32_t slot) const;
  void Refresh(uint32_t slot);
  void MarkMoved(uint32_t slot);
  void ForgetPairs(uint32_t slot);
  bool Matches(const Body& b, uint32_t layerMask, bool hitTriggers) const;
  bool IsMover(const Body& b) const;
  bool IsIntegrated(const Body& b) const;
  uint32_t NextVisitStamp() const;
  void CollectCandidates();
  void Emit(PhysicsEventKind kind, uint64_t key, Vector3 normal);
  // Pushes a placed shape out of solids; returns the union of touched sides.
  uint8_t ResolvePenetration(uint32_t slot, Vector3& position, Vector3* velocity, bool skipIntegrated);
  std::vector<uint32_t>& NearbySolids(uint32_t slot, const Aabb& bounds, bool skipIntegrated);

  PhysicsSettings settings_;
  // What the broad phase reads per body, packed apart from the bulky Body.
  struct Broad {
    Aabb bounds{};
    bool live = false;     // alive and enabled: in the grid
    bool reports = false;  // a trigger or a mover: its pairs produce events
  };
  void SetBroad(uint32_t slot, const Broad& next);

  std::vector<Body> bodies_;
  std::vector<Broad> broad_;  // by slot
  size_t liveReporters_ = 0;  // live bodies that report
  std::vector<uint32_t> freeSlots_;
  size_t liveCount_ = 0;
  SpatialGrid grid_;
  std::vector<Pair> pairs_;  // overlapping at the last Step, sorted by key
  std::vector<Pair> nextPairs_;
  std::vector<uint64_t> candidates_;
  std::vector<PhysicsEvent> events_;
  std::vector<PhysicsEvent> collisionEvents_;
  std::vector<uint32_t> scratch_;
  std::vector<uint32_t> moved_;  // slots with `moved` set (may repeat or be stale)
  SameBodyTest sameBody_;
  // Per-query visit marks so a body in several cells is tested once.
  mutable std::vector<uint32_t> visitMark_;
  mutable uint32_t visitStamp_ = 0;
};

}  // namespace wm
