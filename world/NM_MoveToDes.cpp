#include "world/NM_MoveToDes.h"

#include "platform/scene/type_of.h"

namespace wm {

void NM_MoveToDes::Start() {
  agent = GetComponent<NavMeshAgent>();
  agent->SetDestination(goal->position());
  anim = GetComponent<Animator>();
}

void NM_MoveToDes::Update() {
  NavMeshAgent& a = *agent;
  a.SetDestination(goal->position());
  Vector3 v = a.velocity();
  static const AnimatorParam kX("x"), kY("y");  // resolved once, not per frame
  anim->SetFloat(kX, v.x);
  anim->SetFloat(kY, v.y);  // the vertical speed, unlike NM_Patrol
}

void NM_MoveToDes::Reflect(TypeInfo<NM_MoveToDes>& t) { t.Field("goal", &NM_MoveToDes::goal); }

}  // namespace wm
