/*
 * Walks a group of agents over one navigation mesh by driving a Detour crowd that it owns. Add
 * snaps an agent onto the mesh and returns the slot index the other methods take. SetTarget only
 * files a request; Step does the searching and moving. State, remaining distance and path end are
 * then read from the agent's slot and its corridor, the chain of polygons it follows.
 */
#include "platform/nav/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

namespace wm {
namespace {

constexpr int kMaxCorners = 64;

dtCrowdAgentParams ToDetour(const NavAgentParams& p) {
  dtCrowdAgentParams d{};
  d.radius = p.radius;
  d.height = p.height;
  d.maxAcceleration = p.acceleration;
  d.maxSpeed = p.speed;
  // Both ranges scale with the agent: a radius of 0.5 gives 6 m for noticing neighbours and 15 m
  // for shortening the path.
  d.collisionQueryRange = p.radius * 12;
  d.pathOptimizationRange = p.radius * 30;
  d.separationWeight = 2;
  d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  // Index 0 is the avoidance set and filter the constructor configures; another index would bypass
  // both.
  d.obstacleAvoidanceType = 0;
  d.queryFilterType = 0;
  return d;
}

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh, int maxAgents, float maxRadius) : mesh_(mesh), crowd_(dtAllocCrowd()) {
  crowd_->init(maxAgents, maxRadius, mesh.detour());
  crowd_->getEditableFilter(0)->setIncludeFlags(mesh.filter().getIncludeFlags());
  // Avoidance sampled coarsely (a few rings, one refinement): agents still pass each other
  // cleanly, at a fraction of the default's cost per agent.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 1;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
}

NavCrowd::~NavCrowd() { dtFreeCrowd(crowd_); }

int NavCrowd::Add(Vector3 position, const NavAgentParams& params) {
  Vector3 on;
  if (!mesh_.NearestPoint(position, {kPlacementReach, params.height, kPlacementReach}, on)) return -1;
  const dtCrowdAgentParams p = ToDetour(params);
  const float pos[3] = {on.x, on.y, on.z};
  return crowd_->addAgent(pos, &p);
}

void NavCrowd::Remove(int agent) { crowd_->removeAgent(agent); }

void NavCrowd::SetParams(int agent, const NavAgentParams& params) {
  const dtCrowdAgentParams p = ToDetour(params);
  crowd_->updateAgentParameters(agent, &p);
}

bool NavCrowd::SetTarget(int agent, Vector3 target) {
  const dtCrowdAgent* a = crowd_->getAgent(agent);
  if (!a || !a->active) return false;
  Vector3 on;
  uint32_t ref = 0;
  // A radius of 0.5 gives a reach of 1.5 m across, much tighter than kPlacementReach.
  const Vector3 reach{a->params.radius * 2 + 0.5f, a->params.height, a->params.radius * 2 + 0.5f};
  if (!mesh_.NearestPointWithin64m(target, reach, on, &ref, mesh_.IslandOf(a->corridor.getFirstPoly()))) return false;
  const float pos[3] = {on.x, on.y, on.z};
  return crowd_->requestMoveTarget(agent, ref, pos);
}

void NavCrowd::ClearTarget(int agent) { crowd_->resetMoveTarget(agent); }

void NavCrowd::Halt(int agent, bool onPathEnd) {
  dtCrowdAgent* a = crowd_->getEditableAgent(agent);
  if (!a || !a->active) return;
  if (onPathEnd && a->corridor.getPathCount() > 0) {
    float end[3];
    dtVcopy(end, a->corridor.getTarget());
    // Corridor and position move together: changing npos alone would leave the corridor starting
    // on a polygon the agent has left.
    a->corridor.reset(a->corridor.getLastPoly(), end);
    dtVcopy(a->npos, end);
  }
  crowd_->resetMoveTarget(agent);
  Hold(agent);
}

void NavCrowd::Hold(int agent) {
  dtCrowdAgent* a = crowd_->getEditableAgent(agent);
  if (!a) return;
  // Actual, avoidance-adjusted and desired velocity are all cleared. An agent that keeps its
  // target is steered afresh by the next Step, so this lasts only until then unless its speed is
  // 0.
  dtVset(a->vel, 0, 0, 0);
  dtVset(a->nvel, 0, 0, 0);
  dtVset(a->dvel, 0, 0, 0);
}

void NavCrowd::Step(float dt) { crowd_->update(dt, nullptr); }

NavAgentState NavCrowd::State(int agent) const {
  NavAgentState s;
  const dtCrowdAgent* a = crowd_->getAgent(agent);
  if (!a || !a->active) return s;
  s.position = V(a->npos);
  s.velocity = V(a->vel);
  switch (a->targetState) {
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
      s.pending = s.hasTarget = true;
      s.status = NavMeshPathStatus::PathPartial;
      break;
    case DT_CROWDAGENT_TARGET_VALID:
      s.hasTarget = true;
      s.status = a->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
      break;
    // No target and a failed search both keep the defaults: no target, PathInvalid.
    default: break;
  }
  return s;
}

float NavCrowd::RemainingDistance(int agent) const {
  const dtCrowdAgent* a = crowd_->getAgent(agent);
  // Just after SetTarget the corridor is still the previous one, so until a Step the result
  // measures the old path.
  if (!a || !a->active || a->targetState == DT_CROWDAGENT_TARGET_NONE || a->targetState == DT_CROWDAGENT_TARGET_FAILED)
    return 0;
  float corners[kMaxCorners * 3];
  int n = 0;
  const dtPolyRef* path = a->corridor.getPath();
  const int npath = a->corridor.getPathCount();
  if (npath == 0 || dtStatusFailed(mesh_.query()->findStraightPath(a->npos, a->corridor.getTarget(), path, npath,
                                                                   corners, nullptr, nullptr, &n, kMaxCorners)))
    return dtVdist2D(a->npos, a->corridor.getTarget());
  // Legs are summed on the ground plane, height ignored. The first corner is the start itself and
  // adds 0: from (0, 0) through (3, 4) to (3, 10) gives 0 + 5 + 6 = 11.
  float sum = 0;
  const float* prev = a->npos;
  for (int i = 0; i < n; ++i) {
    sum += dtVdist2D(prev, &corners[3 * i]);
    prev = &corners[3 * i];
  }
  // A straight path cut short by the corner limit still ends at the corridor's target.
  if (n == kMaxCorners) sum += dtVdist2D(prev, a->corridor.getTarget());
  return sum;
}

Vector3 NavCrowd::PathEnd(int agent) const {
  const dtCrowdAgent* a = crowd_->getAgent(agent);
  // Without a target this is where the corridor last ended; for a newly added agent, its placement
  // point.
  return a && a->active ? V(a->corridor.getTarget()) : Vector3{};
}

}  // namespace wm
