#pragma once
// NavMeshAgent: walks its object to a destination over the navigation mesh of the level
// (NavMeshSurface), around the scenery and around the other agents of its crowd.
//
// Rules:
// - On a mesh, the agent moves in the physics steps (NavigationSystem), all agents of a
//   crowd together: it accelerates at `acceleration` up to `speed`, follows its path's
//   corners, steers around the other agents, turns its object toward its motion at
//   `angularSpeed` and stops once the rest of its path is within `stoppingDistance` (with
//   none, on the end of its path; one that stops getting closer within its radius of the
//   end, held off by the mesh border or by others, has arrived too). Its object keeps the
//   height above the mesh it had when it joined.
// - A destination off the mesh is moved to the nearest mesh point the agent can reach; one
//   on a part of the mesh it cannot reach makes the path end at the reachable point closest
//   to it, `pathStatus` PathPartial. The path is searched during the next physics step:
//   `pathPending` until then.
// - Something else moving the object (a script, Warp) puts the agent where the object is.
// - An agent standing off the mesh (in scenery, say) joins it at the nearest mesh point
//   within a few metres, with a warning; farther away it does not join.
// - Without any navigation surface in the scene the path is the straight line over the
//   ground plane (ground_mover.h), walked in Update, known at once (never pending).
// - `velocity` is the motion per second of the last step (world axes), zero at rest or
//   stopped. SetVelocity overrides the reading until the next movement step.
// - `remainingDistance` is the ground-plane length of the rest of the path while there is
//   one, and 0 when there is none. The path stays after arrival, so
//   "remainingDistance <= stoppingDistance" reads arrived.
// - SetDestination on a disabled agent or an inactive object is refused (an error line,
//   false), as it is for an agent that stands nowhere near the scene's meshes.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/nav/nav_crowd.h"

namespace wm {

class NavMeshSurface;

class NavMeshAgent : public Behaviour {
  WM_COMPONENT(NavMeshAgent, Behaviour)

  ~NavMeshAgent() override;

  /// Top speed in metres per second (default 3.5).
  float speed = 3.5f;
  /// Turning speed in degrees per second (default 120).
  float angularSpeed = 120;
  /// Acceleration in metres per second squared (default 8). The straight mover runs at speed.
  float acceleration = 8;
  /// The agent stops this close to its destination, in metres (default 0).
  float stoppingDistance = 0;
  /// Holds the agent where it is while true (default false); the path is kept.
  bool isStopped = false;
  /// The agent turns its object toward its motion (default true).
  bool updateRotation = true;
  /// Radius the other agents keep clear of, metres (default 0.5).
  float radius = 0.5f;
  /// Height of the agent, metres (default 2).
  float height = 2.0f;

  /// Heads for `target`. False when the agent is not active or not near a mesh.
  bool SetDestination(const Vector3& target);
  /// The destination asked for; the agent's position when it has no path.
  Vector3 destination() const;
  /// Drops the path; the agent stays where it is, at rest.
  void ResetPath();
  /// Puts the agent at `position` at once (on the mesh, when there is one), without a path and at rest.
  bool Warp(const Vector3& position);

  /// Motion per second of the last step (metres per second, world axes).
  Vector3 velocity() const { return velocity_; }
  /// Overrides the velocity reading until the next movement step (tests, scripted motion).
  void SetVelocity(const Vector3& value) { velocity_ = value; }
  /// True while the path to a new destination is being searched.
  bool pathPending() const;
  bool hasPath() const { return hasPath_; }
  /// Whether the path reaches the destination (see NavMeshPathStatus).
  NavMeshPathStatus pathStatus() const;
  /// Ground-plane length of the rest of the path in metres; 0 without a path.
  float remainingDistance() const;
  /// Whether the agent walks a navigation mesh (else the straight mover, or nothing).
  bool isOnNavMesh() const { return surface_ != nullptr; }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // ---- called by the navigation system -----------------------------------------------
  void BeforeCrowdStep();
  void AfterCrowdStep(float dt);
  void LeaveSurface(NavMeshSurface& s);

  static void Reflect(TypeInfo<NavMeshAgent>& t);

 private:
  NavAgentParams Params() const;
  bool Join();
  void Leave();
  void Request();

  bool hasPath_ = false;
  Vector3 destination_;
  Vector3 velocity_;
  // On a mesh: the crowd slot, what it was last told, where the object was last put.
  NavMeshSurface* surface_ = nullptr;
  int slot_ = -1;
  NavAgentParams sent_{};
  bool requested_ = false;  // destination_ has been handed to the crowd
  bool arrived_ = false;    // halted within stoppingDistance; the path stays
  float arrivedRemaining_ = 0;
  NavMeshPathStatus arrivedStatus_ = NavMeshPathStatus::PathComplete;
  float heightAboveMesh_ = 0;
  Vector3 placed_;
  bool reportedOffMesh_ = false;  // each said once per agent, not every step
  bool reportedFull_ = false;
};

}  // namespace wm
