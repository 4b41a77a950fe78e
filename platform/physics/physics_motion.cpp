// The movers of the physics world: character sliding and rigid-body integration. Both move
// in short sub-steps and push out of solids along the minimum translation after each.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.h"

namespace wm {
namespace {

constexpr int kMaxSubSteps = 64;
constexpr int kPushIterations = 4;
// Penetration below this is rounding, not contact worth a push.
constexpr float kPenetrationSlop = 1e-6f;
// cos 45 degrees: steeper normals are walls.
constexpr float kFloorNormalY = 0.70710678f;

uint8_t SideOf(Vector3 normal) {
  if (normal.y >= kFloorNormalY) return static_cast<uint8_t>(CollisionFlag::Below);
  if (normal.y <= -kFloorNormalY) return static_cast<uint8_t>(CollisionFlag::Above);
  return static_cast<uint8_t>(CollisionFlag::Sides);
}

// Sub-steps for a move: each no longer than half the shape's smallest extent.
int SubStepsFor(float distance, const WorldShape& shape) {
  float maxStep = std::max(0.5f * SmallestExtent(shape), 1e-3f);
  float n = std::ceil(distance / maxStep);
  return n < 1 ? 1 : (n > kMaxSubSteps ? kMaxSubSteps : static_cast<int>(n));
}

}  // namespace

std::vector<uint32_t>& PhysicsWorld::NearbySolids(uint32_t slot, const Aabb& bounds, bool skipIntegrated) {
  scratch_.clear();
  uint32_t stamp = NextVisitStamp();
  visitMark_[slot] = stamp;
  grid_.Query(bounds, [&](uint32_t other) {
    if (visitMark_[other] == stamp) return;
    visitMark_[other] = stamp;
    const Body& o = bodies_[other];
    if (o.trigger || (skipIntegrated && IsIntegrated(o)) || !Overlaps(bounds, o.bounds)) return;
    scratch_.push_back(other);
  });
  // Cell order depends on history; slot order keeps the pushes deterministic.
  std::sort(scratch_.begin(), scratch_.end());
  return scratch_;
}

uint8_t PhysicsWorld::ResolvePenetration(uint32_t slot, Vector3& position, Vector3* velocity, bool skipIntegrated) {
  Body& body = bodies_[slot];
  Pose pose = body.pose;
  pose.position = position;
  WorldShape shape = MakeWorldShape(body.shape, pose);
  uint8_t flags = 0;
  for (int iteration = 0; iteration < kPushIterations; ++iteration) {
    bool pushed = false;
    for (uint32_t other : NearbySolids(slot, BoundsOf(shape), skipIntegrated)) {
      Contact contact;
      if (!Collide(shape, bodies_[other].world, 0.0f, &contact) || contact.depth <= kPenetrationSlop) continue;
      // A rigid body's own parts ride along with it; pushing off them would shove it.
      if (skipIntegrated && sameBody_ && sameBody_(body.user, bodies_[other].user)) continue;
      Vector3 push = contact.normal * contact.depth;
      shape.center += push;
      position += push;
      pushed = true;
      flags |= SideOf(contact.normal);
      if (velocity) {
        float into = Vector3::Dot(*velocity, contact.normal);
        if (into < 0) *velocity -= contact.normal * into;
      }
    }
    if (!pushed) break;
  }
  return flags;
}

MoveResult PhysicsWorld::MoveCharacter(BodyId id, Vector3 delta) {
  Body* body = Find(id);
  if (!body) return {};
  MoveResult result{body->pose.position, 0};
  float distance = delta.magnitude();
  if (body->kind != BodyKind::Character || !body->enabled || !std::isfinite(distance)) return result;
  uint32_t slot = id.index1 - 1;
  int steps = SubStepsFor(distance, body->world);
  Vector3 step = delta / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    result.position += step;
    result.flags |= ResolvePenetration(slot, result.position, nullptr, false);
  }
  body->pose.position = result.position;
  Refresh(slot);
  return result;
}

void PhysicsWorld::AddForce(BodyId id, Vector3 force) {
  Body* body = Find(id);
  if (body && body->kind == BodyKind::Rigid && !body->rigid.kinematic) body->force += force;
}

void PhysicsWorld::Integrate(float dt) {
  if (!(dt > 0)) return;
  for (uint32_t slot = 0; slot < bodies_.size(); ++slot) {
    Body& body = bodies_[slot];
    if (!body.alive || body.kind != BodyKind::Rigid) continue;
    Vector3 force = body.force;
    body.force = {};
    if (!body.enabled || body.rigid.kinematic) continue;
    RigidState& rigid = body.rigid;
    if (rigid.mass > 0) rigid.velocity += force * (dt / rigid.mass);
    if (rigid.useGravity) rigid.velocity += settings_.gravity * dt;
    rigid.velocity *= 1.0f / (1.0f + std::max(rigid.drag, 0.0f) * dt);
    Vector3 delta = rigid.velocity * dt;
    float distance = delta.magnitude();
    if (!std::isfinite(distance)) continue;
    if (body.trigger) {  // triggers never block, so nothing stops them either
      body.pose.position += delta;
      Refresh(slot);
      continue;
    }
    int steps = SubStepsFor(distance, body.world);
    Vector3 step = delta / static_cast<float>(steps);
    Vector3 position = body.pose.position;
    for (int i = 0; i < steps; ++i) {
      position += step;
      ResolvePenetration(slot, position, &rigid.velocity, true);
    }
    body.pose.position = position;
    Refresh(slot);
  }
}

}  // namespace wm
