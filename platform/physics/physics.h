#pragma once
// Physics: the static-style queries game code calls (Physics::Raycast and friends). They
// reach the current engine's physics system and see the bodies where the last physics
// step (or a character move) left them; SyncTransforms brings them up to date first.
//
// Rules:
// - A collider's object layer must be in `layerMask` (one bit per layer 0..31). The
//   default mask skips kIgnoreRaycastLayer.
// - Triggers are skipped unless asked for (QueryTriggers::Collide).
// - Casts ignore colliders that contain their origin. None of the casts allocates.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wm {

class Collider;
class Rigidbody;
class Transform;

/// Nearest hit of a ray or line cast.
struct RaycastHit {
  /// The collider hit.
  Ref<Collider> collider;
  /// World point where the ray meets the surface.
  Vector3 point{};
  /// Unit surface normal at the point, facing the ray origin.
  Vector3 normal{};
  /// Distance from the origin along the ray, metres.
  float distance = 0.0f;
  /// The hit collider's transform; null when nothing was hit or it is gone.
  Transform* transform() const;
  /// The hit collider's rigid body (own object or a parent); null when none.
  Rigidbody* rigidbody() const;
};

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

namespace Physics {

/// Layer that the default mask leaves out (props that should not stop aim or camera rays).
inline constexpr int kIgnoreRaycastLayer = 2;
/// Every layer but kIgnoreRaycastLayer.
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
/// Every layer.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

/// Nearest collider along a ray within maxDistance metres; `direction` need not be unit.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
             float maxDistance = std::numeric_limits<float>::infinity(), uint32_t layerMask = kDefaultRaycastLayers,
             QueryTriggers triggers = QueryTriggers::Ignore);
/// Whether anything lies along the ray.
bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
             uint32_t layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
/// Nearest collider on the segment from `from` to `to`.
bool Linecast(Vector3 from, Vector3 to, RaycastHit& hit, uint32_t layerMask = kDefaultRaycastLayers,
              QueryTriggers triggers = QueryTriggers::Ignore);
/// Whether anything lies on the segment.
bool Linecast(Vector3 from, Vector3 to, uint32_t layerMask = kDefaultRaycastLayers,
              QueryTriggers triggers = QueryTriggers::Ignore);
/// Colliders overlapping or touching a sphere, in a stable order (valid until the end of the frame).
std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
/// Brings every body up to date with its transform now, before queries in the same frame.
void SyncTransforms();

}  // namespace Physics

}  // namespace wm
