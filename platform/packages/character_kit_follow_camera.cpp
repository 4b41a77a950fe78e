/*
 * Places the camera after the frame's other updates, so it sees where the target has ended up. The
 * swung heading carries over from frame to frame in yaw, while tilt and orbit are added afresh
 * each time.
 */
#include "platform/packages/character_kit_follow_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/scene/type_of.h"

namespace wm {

namespace {
// Share of the way to an obstacle the camera stops at, short of its surface.
constexpr float kObstacleFraction = 0.87f;

// Signed shortest turn, so the swing never takes the long way round: 350 to 10 gives fmod(200,
// 360) - 180 = 20. The last line handles a negative fmod result, possible because yaw is never
// wrapped.
float DeltaDegrees(float from, float to) {
  float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  return d < -180 ? d + 360 : d;
}
}  // namespace

void KitFollowCamera::LateUpdate() {
  Transform* t = target.Get();
  if (!t) return;
  const float heading = t->eulerAngles().y;
  if (!placed_) {
    yaw = turnSpeed > 0 ? heading : initialYaw;
  } else if (turnSpeed > 0) {
    const float step = turnSpeed * engine().time.deltaTime();
    yaw += std::clamp(DeltaDegrees(yaw, heading), -step, step);
  }
  placed_ = true;
  const Vector3 pivot = t->position() + Vector3{0, pivotHeight, 0};
  const Quaternion look = Quaternion::Euler(Clamp(initialPitch + tilt + orbitPitch, -80.0f, 80.0f), yaw + orbitYaw, 0);
  const Vector3 back = look * Vector3{0, 0, -1};
  float reach = distance;
  RaycastHit hit;
  // The lower bound is capped at distance because std::clamp needs low <= high. A wall 4 m away
  // gives a reach of 3.48 m.
  if (Physics::Linecast(pivot, pivot + back * distance, hit))
    reach = std::clamp(hit.distance * kObstacleFraction, std::min(minDistance, distance), distance);
  transform().SetPositionAndRotation(pivot + back * reach, look);
}

void KitFollowCamera::Reflect(TypeInfo<KitFollowCamera>& t) {
  using K = KitFollowCamera;
  t.Field("target", &K::target)
      .Field("initialPitch", &K::initialPitch)
      .Field("initialYaw", &K::initialYaw)
      .Field("distance", &K::distance)
      .Field("pivotHeight", &K::pivotHeight)
      .Field("tilt", &K::tilt)
      .Field("turnSpeed", &K::turnSpeed)
      .Field("minDistance", &K::minDistance);
}

}  // namespace wm
