#include "platform/nav/nav_mesh_agent.h"

#include "platform/core/engine.h"
#include "platform/nav/ground_mover.h"

namespace wm {

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isActiveAndEnabled()) {
    engine().log.Error(gameObject().name + " (NavMeshAgent.SetDestination): the agent is not active");
    return false;
  }
  destination_ = target;
  hasPath_ = true;
  return true;
}

Vector3 NavMeshAgent::destination() const { return hasPath_ ? destination_ : transform().position(); }

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  velocity_ = Vector3::zero();
}

bool NavMeshAgent::Warp(const Vector3& position) {
  transform().SetPosition(position);
  ResetPath();
  return true;
}

float NavMeshAgent::remainingDistance() const {
  return hasPath_ ? GroundDistance(transform().position(), destination_) : 0.0f;
}

void NavMeshAgent::Update() {
  if (!hasPath_) return;
  if (isStopped) {
    velocity_ = Vector3::zero();
    return;
  }
  const float dt = engine().time.deltaTime();
  Transform& t = transform();
  const GroundStep step = StepOnGroundPlane(t.position(), destination_, speed, stoppingDistance, dt);
  const Vector3 moved = step.position - t.position();
  if (moved.x != 0 || moved.z != 0) {
    t.SetPosition(step.position);
    if (updateRotation)
      t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation({moved.x, 0, moved.z}), angularSpeed * dt));
  }
  velocity_ = step.velocity;
}

void NavMeshAgent::OnDisable() { velocity_ = Vector3::zero(); }

void NavMeshAgent::Reflect(TypeInfo<NavMeshAgent>& t) {
  t.Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Method("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace wm
