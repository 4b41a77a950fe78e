/*
 * Forwards queries to the world of the current engine's physics system and translates its answers
 * from bodies to colliders. The overloads that take a RaycastHit go through Fill, while the others
 * only ask whether the world found a body. No state is kept here, so each call looks the engine's
 * system up again.
 */
#include "platform/physics/physics.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace wm {

Transform* RaycastHit::transform() const {
  Collider* c = collider.Get();
  return c ? &c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.Get();
  return c ? c->attachedRigidbody() : nullptr;
}

namespace Physics {
namespace {

PhysicsSystem& System() { return Engine::Current().Service<PhysicsSystem>(); }

bool Fill(PhysicsSystem& system, const std::optional<BodyHit>& found, RaycastHit& hit) {
  if (!found) {
    // A miss clears the whole struct, so a RaycastHit reused across calls can't keep the collider
    // or distance of an earlier hit.
    hit = RaycastHit{};
    return false;
  }
  hit.collider = Ref<Collider>(system.ColliderOf(found->body));
  hit.point = found->point;
  hit.normal = found->normal;
  hit.distance = found->distance;
  return true;
}

}  // namespace

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
             QueryTriggers triggers) {
  // Held once because the body id in the answer means something only to the system whose world
  // produced it, and Fill resolves it there.
  PhysicsSystem& system = System();
  return Fill(system,
              system.world().Raycast(origin, direction, maxDistance, layerMask, triggers == QueryTriggers::Collide),
              hit);
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  return System()
      .world()
      .Raycast(origin, direction, maxDistance, layerMask, triggers == QueryTriggers::Collide)
      .has_value();
}

bool Linecast(Vector3 from, Vector3 to, RaycastHit& hit, uint32_t layerMask, QueryTriggers triggers) {
  PhysicsSystem& system = System();
  return Fill(system, system.world().Linecast(from, to, layerMask, triggers == QueryTriggers::Collide), hit);
}

bool Linecast(Vector3 from, Vector3 to, uint32_t layerMask, QueryTriggers triggers) {
  return System().world().Linecast(from, to, layerMask, triggers == QueryTriggers::Collide).has_value();
}

std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask, QueryTriggers triggers) {
  PhysicsSystem& system = System();
  std::vector<Collider*> out;
  // The ids arrive sorted by body slot, and appending them in turn keeps that order for the
  // caller.
  for (BodyId id : system.world().OverlapSphere(center, radius, layerMask, triggers == QueryTriggers::Collide))
    out.push_back(system.ColliderOf(id));
  return out;
}

void SyncTransforms() { System().SyncTransforms(); }

}  // namespace Physics
}  // namespace wm
