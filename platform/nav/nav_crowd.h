#pragma once
// NavCrowd: the agents walking one navigation mesh, stepped together (DetourCrowd
// underneath): each follows its path corridor, steers around the others and keeps apart
// from them. Indices are slots, stable while the agent is in the crowd.
//
// Rules:
// - Step moves every agent at once; nothing else moves them, so the same calls in the same
//   order give the same positions.
// - A target request is answered during the next Step (pending until then); a long search
//   may take a few Steps.

#include <memory>

#include "platform/nav/nav_mesh.h"

class dtCrowd;

namespace wm {

/// What the crowd needs to know about one agent.
struct NavAgentParams {
  /// Radius for avoidance, metres.
  float radius = 0.5f;
  /// Height, metres.
  float height = 2.0f;
  /// Top speed, metres per second (0 holds the agent).
  float speed = 3.5f;
  /// Acceleration, metres per second squared.
  float acceleration = 8.0f;
};

/// Where one agent is after the last Step.
struct NavAgentState {
  Vector3 position{};
  Vector3 velocity{};
  /// A target request is still being searched.
  bool pending = false;
  /// The agent has a target (found or being searched).
  bool hasTarget = false;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

class NavCrowd {
 public:
  /// A crowd of at most `maxAgents` agents no wider than `maxRadius` on `mesh` (which must outlive it).
  NavCrowd(const NavMesh& mesh, int maxAgents, float maxRadius);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  /// How far from the mesh, across, an agent may stand and still join it (metres): one
  /// that stands in scenery is put beside it.
  static constexpr float kPlacementReach = 4.0f;
  /// Adds an agent at the mesh point nearest `position` (within kPlacementReach across and
  /// its height up and down); -1 when the crowd is full or no mesh is within reach.
  int Add(Vector3 position, const NavAgentParams& params);
  void Remove(int agent);
  void SetParams(int agent, const NavAgentParams& params);
  /// Heads for `target` (off-mesh targets move to the nearest mesh point); false when no mesh is near it.
  bool SetTarget(int agent, Vector3 target);
  /// Drops the target; the agent slows to a stop.
  void ClearTarget(int agent);
  /// Drops the target and stops the agent at once: where it is, or on the end of its path.
  void Halt(int agent, bool onPathEnd = false);
  /// Zeroes the agent's velocity and keeps its target (a held agent).
  void Hold(int agent);
  /// One step of dt seconds for every agent.
  void Step(float dt);

  NavAgentState State(int agent) const;
  /// Length of the agent's path from where it stands to its end, metres; 0 without a target.
  float RemainingDistance(int agent) const;
  /// The end of the agent's path (the target, or the closest reachable point to it).
  Vector3 PathEnd(int agent) const;
  const NavMesh& mesh() const { return mesh_; }

 private:
  const NavMesh& mesh_;
  dtCrowd* crowd_ = nullptr;
};

}  // namespace wm
