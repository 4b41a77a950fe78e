// Ray, line and sphere queries of the physics world.
#include <algorithm>

#include "platform/physics/physics_world.h"

namespace wm {

std::optional<BodyHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                             bool hitTriggers) const {
  float length = direction.magnitude();
  // Too short a direction can't be normalised reliably. The negated test turns away a NaN
  // maxDistance as well as a negative one.
  if (length < 1e-6f || !(maxDistance >= 0)) return std::nullopt;
  Vector3 dir = direction / length;
  std::optional<BodyHit> best;
  uint32_t bestSlot = 0;
  // The grid may offer one body several times, so a fresh stamp marks those already tested by this
  // query.
  uint32_t stamp = NextVisitStamp();
  grid_.QueryRay(origin, dir, maxDistance, [&](uint32_t slot) {
    if (visitMark_[slot] != stamp) {
      visitMark_[slot] = stamp;
      const Body& b = bodies_[slot];
      if (Matches(b, layerMask, hitTriggers)) {
        if (auto hit = RayCast(b.world, origin, dir, maxDistance)) {
          // On equal distances the lower slot wins, whatever order the grid visits them in: if
          // slots 7 and 3 are both hit at 2.0 m, slot 3 is kept.
          bool nearer = !best || hit->distance < best->distance || (hit->distance == best->distance && slot < bestSlot);
          if (nearer) {
            best = BodyHit{origin + dir * hit->distance, hit->normal, hit->distance, IdOf(slot), b.user};
            bestSlot = slot;
          }
        }
      }
    }
    // Reports the nearest distance so far, or maxDistance until something is hit, and does so for
    // skipped bodies too.
    return best ? best->distance : maxDistance;
  });
  return best;
}

std::optional<BodyHit> PhysicsWorld::Linecast(Vector3 from, Vector3 to, uint32_t layerMask, bool hitTriggers) const {
  Vector3 d = to - from;
  // The offset gives both direction and reach: from (0,0,0) to (3,0,4) casts 5 m. Coinciding ends
  // give length 0, which Raycast answers with no hit.
  return Raycast(from, d, d.magnitude(), layerMask, hitTriggers);
}

std::vector<BodyId> PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                                bool hitTriggers) const {
  WorldShape probe;
  probe.kind = ShapeKind::Sphere;
  probe.center = center;
  // A negative radius is treated as 0, which leaves a point probe.
  probe.radius = std::max(radius, 0.0f);
  Aabb bounds = BoundsOf(probe);
  std::vector<uint32_t> slots;
  uint32_t stamp = NextVisitStamp();
  grid_.Query(bounds, [&](uint32_t slot) {
    if (visitMark_[slot] == stamp) return;
    visitMark_[slot] = stamp;
    const Body& b = bodies_[slot];
    Contact contact;
    // The cheap mask and box tests run first, so the exact shape test is reached only by bodies
    // that pass both.
    if (Matches(b, layerMask, hitTriggers) && Overlaps(bounds, b.bounds) && Collide(probe, b.world, 0.0f, &contact))
      slots.push_back(slot);
  });
  std::sort(slots.begin(), slots.end());
  std::vector<BodyId> ids;
  ids.reserve(slots.size());
  for (uint32_t slot : slots) ids.push_back(IdOf(slot));
  return ids;
}

}  // namespace wm
