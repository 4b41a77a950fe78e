#pragma once
// PhysicsSystem: the engine service between collider components and the physics world.
// InstallPhysics hands its Step to the frame loop (engine.physicsStep).
//
// One physics step, in this order:
// 1. Bodies follow their components: every active collider's body takes the transform's
//    world pose, the shape, trigger flag and layer, where they changed since last step.
// 2. Rigid bodies: pending forces and velocity changes are applied, the world integrates,
//    and each moved body's position is written back to its transform. Colliders on other
//    objects under a moved rigid body follow at once.
// 3. The world works out overlaps; its events are turned into weak references first, then
//    delivered, each callback checking that both sides still exist and are active.
//
// Order: all enters of the step, then all stays, then all exits, then collision enters;
// within each group the world's order (by body slots), so runs repeat exactly.
//
// Who receives what:
// - Trigger enter/stay/exit: the trigger's object first (argument: the other collider),
//   then the other collider's object (argument: the trigger), as players, vehicles and
//   zones all expect to hear about each other. Two triggers hear about each other alike.
// - Collision enter: both solid objects, each with a Collision naming the other side.
// - Hooks go to the collider's own object only, not to a rigid body's parent object.
// - Colliders moved by the same rigid body (its object and below) do not report each other,
//   and none of them pushes the body the rigid body drives.
// - Objects whose components override none of the hook are skipped without a call.

#include <cstdint>
#include <vector>

#include "platform/core/hooks.h"
#include "platform/core/object.h"
#include "platform/physics/physics_world.h"

namespace wm {

class Collider;
class Engine;
class GameObject;
class Rigidbody;

/// The engine's physics: the world plus the component bookkeeping around it.
class PhysicsSystem {
 public:
  /// A system with default world settings (gravity -9.81 on y).
  PhysicsSystem();
  ~PhysicsSystem();
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  /// The world the bodies live in (queries, tests).
  PhysicsWorld& world() { return world_; }
  const PhysicsWorld& world() const { return world_; }
  /// Gravity on rigid bodies and SimpleMove characters, metres per second squared.
  Vector3 gravity() const { return settings_.gravity; }

  /// One physics step of dt seconds, with its trigger and collision hooks (see above).
  void Step(Engine& engine, float dt);
  /// Brings every active body up to date with its transform and fields now.
  void SyncTransforms();
  /// The collider that owns a world body; null for unknown bodies.
  Collider* ColliderOf(BodyId body) const;
  /// Number of colliders with an enabled body.
  size_t activeColliderCount() const { return active_.size(); }

  // ---- called by the components ------------------------------------------------------
  void Activate(Collider& c);
  void Deactivate(Collider& c);
  /// Takes the body out; `objectIntact` is false from a destructor (the object is going).
  void Remove(Collider& c, bool objectIntact = true);
  void Activate(Rigidbody& rb);
  void Deactivate(Rigidbody& rb, bool objectIntact = true);
  /// Brings one collider's body up to date with its transform and fields.
  void Sync(Collider& c);
  /// Slides a character's body by `motion` and puts its transform where it ended.
  MoveResult MoveCharacter(Collider& c, Vector3 motion);

 private:
  struct PendingEvent {
    PhysicsEventKind kind;
    ObjectId a, b;
    Vector3 normal, point, relativeVelocity;  // collisions: as seen by a
  };

  static bool Live(const Collider* c);
  void Rebind(GameObject& go);
  void Rebuild(Collider& c, BodyKind kind);
  BodyId AddBodyFor(Collider& c, BodyKind kind, bool enabled);
  void StepRigidbodies(float dt);
  void QueueEvents(const std::vector<PhysicsEvent>& events);
  void QueueEvents(const std::vector<PhysicsEvent>& events, PhysicsEventKind kind);
  void Deliver(Engine& engine, const PendingEvent& e);
  void DeliverTo(Engine& engine, Collider& self, Collider& other, const PendingEvent& e, HookBit hook, bool asA);
  Vector3 VelocityOf(const Collider& c) const;

  PhysicsSettings settings_;
  PhysicsWorld world_;
  std::vector<Collider*> active_;      // colliders with an enabled body
  std::vector<Collider*> registered_;  // every collider with a body (for teardown)
  std::vector<Rigidbody*> rigidbodies_;
  std::vector<PendingEvent> pending_;
};

/// Creates the engine's physics system and lets the frame loop step it.
void InstallPhysics(Engine& engine);

}  // namespace wm
