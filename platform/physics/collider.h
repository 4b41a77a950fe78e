#pragma once
// Collider: the component that gives an object a body in the engine's physics world.
//
// Sections: bounds and collision records · the Collider base.
//
// Rules:
// - An enabled collider on an active object has an enabled body; disabling it (or
//   deactivating its object) disables the body, and removal removes it. A collider that
//   stops being active inside a trigger volume has not left it: no exit hook, the pair is
//   forgotten, and once active again inside it enters again.
// - Each physics step the body follows the object's transform (world position, rotation,
//   lossy scale) and the collider's fields (shape, isTrigger, the object's layer), before
//   the step's overlaps are worked out. Queries between steps see the bodies where the last
//   step (or a character move) left them; Physics::SyncTransforms catches up at once.
// - Trigger hooks (OnTriggerEnter/Stay/Exit) go first to the trigger's object with the
//   other collider, then to the other object with the trigger. Collision hooks go to both
//   solid objects. See physics_system.h.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_types.h"

namespace wm {

class GameObject;
class PhysicsSystem;
class Rigidbody;
class Transform;

/// World-space axis-aligned box around a collider's shape.
struct Bounds {
  /// Centre in world space, metres.
  Vector3 center{};
  /// Half size along each axis, metres.
  Vector3 extents{};
  /// Full size along each axis, metres.
  Vector3 size() const { return extents * 2.0f; }
  /// Lowest corner.
  Vector3 min() const { return center - extents; }
  /// Highest corner.
  Vector3 max() const { return center + extents; }
};

/// What OnCollisionEnter receives: the other side of a contact that just began.
struct Collision {
  /// The other collider.
  Ref<Collider> collider;
  /// The other collider's object.
  Ref<GameObject> gameObject;
  /// A point of the contact, world space, metres.
  Vector3 point{};
  /// Unit contact normal pointing from the other collider toward the receiver's.
  Vector3 normal{};
  /// The other side's velocity minus the receiver's, metres per second, taken as the step
  /// began (so it still holds the speed that was lost in the impact).
  Vector3 relativeVelocity{};
  /// The other collider's transform; throws MissingReference when it is gone.
  Transform& transform() const;
};

/// Base of every collider component: a shape, a trigger flag and a body in the world.
class Collider : public Behaviour {
  WM_COMPONENT(Collider, Behaviour)

  Collider() = default;
  ~Collider() override;

  /// Triggers report enter/stay/exit and never block (default false: solid).
  bool isTrigger = false;
  /// Centre of the shape in the object's local space, metres (default origin).
  Vector3 center{};

  /// The rigid body that moves this collider: on its object or the nearest parent; null when none.
  Rigidbody* attachedRigidbody() const;
  /// World-space box around the shape as the physics world last placed it.
  Bounds bounds() const;

  /// The shape in body space (the transform's scale and rotation apply on top).
  virtual Shape MakeShape() const = 0;

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

  static void Reflect(TypeInfo<Collider>& t);

  /// One object of the chain the physics worked this collider's pose out from, with its local values.
  struct PoseLink {
    const Transform* transform;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };

 protected:
  /// The physics system that holds this collider's body; null while it has none.
  PhysicsSystem* physicsSystem() const { return system_; }

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;  // set while registered
  BodyId body_{};
  BodyKind kind_ = BodyKind::Collider;
  uint32_t activeIndex_ = UINT32_MAX;      // slot in the system's active list, or none
  uint32_t registeredIndex_ = UINT32_MAX;  // slot in the system's list of bodies, or none
  // What the body was last given, to send only changes.
  Pose pose_{};
  Shape shape_{};
  // The local values of the object and each parent the body's pose was last worked out from:
  // while they stay the same, the pose is not worked out again. Empty for root objects and
  // whenever pose_ was set some other way.
  std::vector<PoseLink> poseChain_;
  bool trigger_ = false;
  bool staysHeard_ = false;  // its object listens to OnTriggerStay (told to the world)
  int32_t layer_ = 0;
};

}  // namespace wm
