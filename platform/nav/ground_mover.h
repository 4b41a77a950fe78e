#pragma once
// The agent's mover where the scene has no navigation surface: one straight step over
// the ground plane (x, z) toward a destination. On a mesh, the crowd moves agents.

#include "platform/core/math.h"

namespace wm {

/// Result of one movement step.
struct GroundStep {
  Vector3 position;      ///< where the agent is after the step (y unchanged)
  Vector3 velocity;      ///< motion of the step per second; zero once at rest
  bool arrived = false;  ///< ends within the stopping distance
};

/// Distance between two points on the ground plane, ignoring height.
float GroundDistance(Vector3 a, Vector3 b);

/// Moves from `position` toward `destination` by at most speed × dt, never past
/// it; arrived (and velocity zero) once within `stoppingDistance`.
GroundStep StepOnGroundPlane(Vector3 position, Vector3 destination, float speed, float stoppingDistance, float dt);

}  // namespace wm
