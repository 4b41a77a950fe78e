#include "world/NM_Patrol.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/scene/type_of.h"

namespace wm {

void NM_Patrol::Start() {
  agent = GetComponent<NavMeshAgent>();
  anim = GetComponent<Animator>();
  GotoNextPoint();
}

void NM_Patrol::GotoNextPoint() {
  if (points.empty()) return;
  const int32_t count = static_cast<int32_t>(points.size());
  // At random the last point is never chosen; with a single point the choice is 0.
  const int32_t i = isRandom ? engine().random.Range(0, std::max(count - 1, 1)) : destPoint;
  agent->SetDestination(points[static_cast<size_t>(i)]->position());
  if (MoveToStart) destPoint = (destPoint + 1) % count;
}

void NM_Patrol::Update() {
  Vector3 v = agent->velocity();
  static const AnimatorParam kX("x"), kY("y");  // resolved once, not per frame
  anim->SetFloat(kX, v.x);
  anim->SetFloat(kY, v.z);  // the ground-plane forward speed, unlike NM_MoveToDes
}

void NM_Patrol::Reflect(TypeInfo<NM_Patrol>& t) {
  t.Field("points", &NM_Patrol::points)
      .Field("MoveToStart", &NM_Patrol::MoveToStart)
      .Field("isRandom", &NM_Patrol::isRandom);
}

}  // namespace wm
