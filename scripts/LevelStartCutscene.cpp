#include "scripts/LevelStartCutscene.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/scene/type_of.h"

namespace wm {
namespace {

// Spherical interpolation of two points taken as vectors from the origin: the
// direction turns by t of the angle between them, the length changes linearly.
Vector3 SlerpPoints(Vector3 a, Vector3 b, float t) {
  t = Clamp01(t);
  float la = a.magnitude(), lb = b.magnitude();
  if (la < 1e-6f || lb < 1e-6f) return Vector3::Lerp(a, b, t);
  Vector3 da = a / la, db = b / lb;
  float angle = Vector3::Angle(da, db);
  Vector3 axis = Vector3::Cross(da, db);
  if (axis.sqrMagnitude() < 1e-12f) {
    if (angle < 90) return da * (la + (lb - la) * t);  // same direction: only the length changes
    // Opposite directions: any perpendicular axis is a shortest arc.
    axis = Vector3::Cross(da, std::fabs(da.y) < 0.9f ? Vector3::up() : Vector3::right());
  }
  Vector3 dir = Quaternion::AngleAxis(angle * t, axis.normalized()) * da;
  return dir * (la + (lb - la) * t);
}

}  // namespace

void LevelStartCutscene::Start() {
  if (GameObject* player = engine().FindWithTag("Player"); player && UsePlayerTarget) {
    Target = &player->transform();
    // The player itself moves, once, and is not moved back.
    if (UseLookAt) player->transform().SetPosition(player->transform().position() + offset);
  }
  if (cutSceneType == CutSceneType::Animated) Ref<Animator>(GetComponent<Animator>())->SetEnabled(true);
}

void LevelStartCutscene::Update() {
  Transform& cam = transform();
  Transform* target = Target.Get();
  // Facing first: this frame's rotation comes from the position before its move.
  if (target) cam.LookAt(target->position(), Vector3::up());

  float dt = engine().time.deltaTime();
  float t = Speed * kLerpRate * dt;
  switch (cutSceneType) {
    case CutSceneType::lerpFwd:
      if (target && Vector3::Distance(cam.position(), target->position()) > StopDistance)
        cam.SetPosition(Vector3::Lerp(cam.position(), target->position(), t));
      break;
    case CutSceneType::lerpBwd: {
      Transform* child = cam.GetChild(0);
      if (!child) throw MissingReference("lerpBwd cutscene camera needs a child transform");
      cam.SetPosition(Vector3::Lerp(cam.position(), child->position(), t));
      break;
    }
    case CutSceneType::slerp:
      if (target && Vector3::Distance(cam.position(), target->position()) > StopDistance)
        cam.SetPosition(SlerpPoints(cam.position(), target->position(), t));
      break;
    case CutSceneType::rotateAround:
      if (target) cam.RotateAround(target->position(), Vector3::up(), Speed * kOrbitDegreesPerSecond * dt);
      break;
    case CutSceneType::none:
    case CutSceneType::Animated: break;
  }
}

void LevelStartCutscene::Reflect(TypeInfo<LevelStartCutscene>& t) {
  using C = LevelStartCutscene;
  t.Field("cutSceneType", &C::cutSceneType)
      .Field("Target", &C::Target)
      .Field("Speed", &C::Speed)
      .Field("StopDistance", &C::StopDistance)
      .Field("UsePlayerTarget", &C::UsePlayerTarget)
      .Field("UseLookAt", &C::UseLookAt)
      .Field("IsSkipAble", &C::IsSkipAble)
      .Field("offset", &C::offset);
}

}  // namespace wm
