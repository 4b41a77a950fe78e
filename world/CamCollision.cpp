/*
 * Start reduces the camera's scene offset to a unit direction, and Update turns it into a position
 * each frame. The line is cast out to maxDistance, not to where the camera is now, so the wanted
 * distance does not depend on the slide still in progress.
 */
#include "world/CamCollision.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/scene/type_of.h"

namespace wm {

void CamCollision::Start() { dollyDir = transform().localPosition.normalized(); }

void CamCollision::Update() {
  Transform& camera = transform();
  // Without a pivot the camera's local space is world space.
  const Transform* pivot = camera.parent();
  const Vector3 from = pivot ? pivot->position() : Vector3{};
  const Vector3 local = dollyDir * maxDistance;
  const Vector3 farPoint = pivot ? pivot->TransformPoint(local) : local;

  RaycastHit hit;
  if (Physics::Linecast(from, farPoint, hit))
    distance = Clamp(hit.distance * kObstacleFraction, minDistance, maxDistance);
  else distance = maxDistance;

  // Capped at 1 so a long frame cannot overshoot: with smooth 10, a 0.02 s frame covers 0.2 of the
  // remaining gap and a 0.5 s frame all of it.
  const float t = std::min(engine().time.deltaTime() * smooth, 1.0f);
  camera.localPosition = Vector3::Lerp(camera.localPosition, dollyDir * distance, t);
}

void CamCollision::Reflect(TypeInfo<CamCollision>& t) {
  t.Field("minDistance", &CamCollision::minDistance)
      .Field("maxDistance", &CamCollision::maxDistance)
      .Field("smooth", &CamCollision::smooth)
      .Field("dollyDir", &CamCollision::dollyDir)
      .Field("dollyDirAdust", &CamCollision::dollyDirAdust)
      .Field("distance", &CamCollision::distance);
}

}  // namespace wm
