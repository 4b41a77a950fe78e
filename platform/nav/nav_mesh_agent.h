#pragma once
// NavMeshAgent: walks its object to a destination. Until a navigation-mesh
// library is wired in, the path is the straight line over the ground plane
// (see ground_mover.h): it is known at once, so `pathPending` is always false.
//
// Rules:
// - Each Update while it has a path is one movement step at `speed` (no
//   acceleration ramp), keeping the object's height, turning it toward its
//   motion at `angularSpeed`, and stopping within `stoppingDistance`.
// - `velocity` is the motion of the last step per second, zero at rest or when
//   stopped. SetVelocity overrides it until the next movement step.
// - `remainingDistance` is the ground-plane distance to the destination while
//   there is a path, and 0 when there is none. The path stays after arrival, so
//   "remainingDistance <= stoppingDistance" reads arrived.
// - SetDestination on a disabled agent or an inactive object is refused (an
//   error line, false).

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wm {

class NavMeshAgent : public Behaviour {
  WM_COMPONENT(NavMeshAgent, Behaviour)

  /// Top speed in metres per second (default 3.5).
  float speed = 3.5f;
  /// Turning speed in degrees per second (default 120).
  float angularSpeed = 120;
  /// Acceleration in metres per second squared (default 8). Stored only: the straight mover runs at speed.
  float acceleration = 8;
  /// The agent stops this close to its destination, in metres (default 0).
  float stoppingDistance = 0;
  /// Holds the agent where it is while true (default false); the path is kept.
  bool isStopped = false;
  /// The agent turns its object toward its motion (default true).
  bool updateRotation = true;

  /// Heads for `target` (its height is ignored). False when the agent is not active.
  bool SetDestination(const Vector3& target);
  /// The destination of the current path; the agent's position when it has none.
  Vector3 destination() const;
  /// Drops the path; the agent stays where it is, at rest.
  void ResetPath();
  /// Puts the agent at `position` at once, without a path and at rest.
  bool Warp(const Vector3& position);

  /// Motion per second of the last step (metres per second, world axes).
  Vector3 velocity() const { return velocity_; }
  /// Overrides the velocity reading until the next movement step (tests, scripted motion).
  void SetVelocity(const Vector3& value) { velocity_ = value; }
  /// Always false: the straight path needs no search.
  bool pathPending() const { return false; }
  bool hasPath() const { return hasPath_; }
  /// Ground-plane distance to the destination in metres; 0 without a path.
  float remainingDistance() const;

  void Update() override;
  void OnDisable() override;

  static void Reflect(TypeInfo<NavMeshAgent>& t);

 private:
  bool hasPath_ = false;
  Vector3 destination_;
  Vector3 velocity_;
};

}  // namespace wm
