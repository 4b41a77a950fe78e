#include "platform/anim/gait.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/scene/type_of.h"

namespace wm {

void Gait::OnEnable() {
  haveLast_ = false;  // a teleport while off (level start, portal) is not a sprint
  if (!animator.Get()) animator = GetComponentInChildren<Animator>();
}

void Gait::LateUpdate() {
  const float dt = engine().time.deltaTime();
  const Vector3 now = transform().position();
  if (dt <= 0) return;
  float measured = 0;
  if (haveLast_) {
    Vector3 d = now - last_;
    measured = std::sqrt(d.x * d.x + d.z * d.z) / dt;
    // A jump of metres in one frame is a placement, not a gait.
    if (measured > 30) measured = speed_;
  }
  last_ = now;
  haveLast_ = true;
  speed_ += (measured - speed_) * std::min(1.0f, response * dt);
  if (speed_ < 0.01f) speed_ = 0;
  if (Animator* a = animator.Get()) a->SetFloat(parameter, speed_);
}

void Gait::Reflect(TypeInfo<Gait>& t) {
  t.Field("animator", &Gait::animator).Field("parameter", &Gait::parameter).Field("response", &Gait::response);
}

}  // namespace wm
