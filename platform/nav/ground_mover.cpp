#include "platform/nav/ground_mover.h"

#include <algorithm>
#include <cmath>

namespace wm {

float GroundDistance(Vector3 a, Vector3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

GroundStep StepOnGroundPlane(Vector3 position, Vector3 destination, float speed, float stoppingDistance, float dt) {
  GroundStep step{position, Vector3::zero(), false};
  const float distance = GroundDistance(position, destination);
  // Arrival is judged with the same distance that remainingDistance reports, so a
  // caller's "remainingDistance <= stoppingDistance" agrees with the agent stopping.
  if (distance <= stoppingDistance) {
    step.arrived = true;
    return step;
  }
  if (dt <= 0 || speed <= 0) return step;
  const Vector3 toward{(destination.x - position.x) / distance, 0, (destination.z - position.z) / distance};
  if (speed * dt >= distance) {
    step.position.x = destination.x;  // land exactly rather than a rounding short
    step.position.z = destination.z;
  } else {
    step.position.x += toward.x * speed * dt;
    step.position.z += toward.z * speed * dt;
  }
  step.arrived = GroundDistance(step.position, destination) <= stoppingDistance;
  // The step that brings the agent to rest leaves it at rest: velocity zero.
  if (!step.arrived) step.velocity = toward * speed;
  return step;
}

}  // namespace wm
