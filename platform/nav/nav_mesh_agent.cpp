#include "platform/nav/nav_mesh_agent.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/nav/ground_mover.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/navigation_system.h"

namespace wm {
namespace {

// Within this much of the end of its path an agent has arrived even with no stopping
// distance: the crowd slows agents down toward the end, and the last centimetres would
// take seconds.
constexpr float kArrival = 0.05f;
// Slower than this near the end of its path, an agent has stopped getting closer.
constexpr float kStalledSpeed = 0.05f;
// A destination moved less than this is the same destination (followers send theirs every frame).
constexpr float kSameDestination = 1e-4f;

bool SameParams(const NavAgentParams& a, const NavAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.speed == b.speed && a.acceleration == b.acceleration;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() = default;

NavAgentParams NavMeshAgent::Params() const {
  NavAgentParams p;
  p.radius = radius;
  p.height = height;
  p.speed = isStopped ? 0.0f : std::max(speed, 0.0f);
  p.acceleration = std::max(acceleration, 0.0f);
  return p;
}

bool NavMeshAgent::Join() {
  if (surface_) return true;
  NavMeshSurface* s = engine().Service<NavigationSystem>().SurfaceFor(*this);
  if (!s) return false;
  const Vector3 at = transform().position();
  sent_ = Params();
  const int slot = s->crowd()->Add(at, sent_);
  if (slot < 0) {
    if (!reportedFull_)
      engine().log.Error(gameObject().name + " (NavMeshAgent): the crowd of " + s->gameObject().name + " is full");
    reportedFull_ = true;
    return false;
  }
  surface_ = s;
  slot_ = slot;
  const Vector3 on = s->crowd()->State(slot).position;
  if (GroundDistance(at, on) > radius && !reportedOffMesh_) {
    reportedOffMesh_ = true;
    char text[128];
    std::snprintf(text, sizeof text, "it stands off the navigation mesh; put on it %.1f m away, at (%.2f, %.2f, %.2f)",
                  static_cast<double>(GroundDistance(at, on)), static_cast<double>(on.x), static_cast<double>(on.y),
                  static_cast<double>(on.z));
    engine().log.Warning(gameObject().name + " (NavMeshAgent): " + text);
  }
  heightAboveMesh_ = at.y - on.y;
  placed_ = at;
  requested_ = false;
  if (hasPath_ && !arrived_) Request();
  return true;
}

void NavMeshAgent::Leave() {
  if (!surface_) return;
  surface_->crowd()->Remove(slot_);
  surface_ = nullptr;
  slot_ = -1;
  requested_ = false;
}

void NavMeshAgent::LeaveSurface(NavMeshSurface& s) {
  if (surface_ == &s) Leave();
}

void NavMeshAgent::Request() {
  arrived_ = false;
  requested_ = surface_->crowd()->SetTarget(slot_, destination_);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isActiveAndEnabled()) {
    engine().log.Error(gameObject().name + " (NavMeshAgent.SetDestination): the agent is not active");
    return false;
  }
  NavigationSystem& system = engine().Service<NavigationSystem>();
  if (!system.hasSurfaces()) {
    destination_ = target;
    hasPath_ = true;
    return true;
  }
  if (!Join()) {
    if (!reportedOffMesh_)
      engine().log.Error(gameObject().name + " (NavMeshAgent.SetDestination): the agent is not on a navigation mesh");
    reportedOffMesh_ = true;
    return false;
  }
  if (hasPath_ && requested_ && Vector3::Distance(target, destination_) < kSameDestination) return true;
  destination_ = target;
  hasPath_ = true;
  Request();
  return requested_;
}

Vector3 NavMeshAgent::destination() const { return hasPath_ ? destination_ : transform().position(); }

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  arrived_ = false;
  requested_ = false;
  velocity_ = Vector3::zero();
  if (surface_) surface_->crowd()->Halt(slot_);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  transform().SetPosition(position);
  ResetPath();
  if (surface_ || engine().Service<NavigationSystem>().hasSurfaces()) {
    Leave();
    Join();
  }
  return true;
}

bool NavMeshAgent::pathPending() const {
  return surface_ && hasPath_ && !arrived_ && requested_ && surface_->crowd()->State(slot_).pending;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  if (!hasPath_) return NavMeshPathStatus::PathInvalid;
  if (!surface_) return NavMeshPathStatus::PathComplete;
  if (arrived_) return arrivedStatus_;
  if (!requested_) return NavMeshPathStatus::PathInvalid;
  return surface_->crowd()->State(slot_).status;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return 0.0f;
  if (surface_ && arrived_) return arrivedRemaining_;
  if (!surface_ || !requested_ || pathPending()) return GroundDistance(transform().position(), destination_);
  return surface_->crowd()->RemainingDistance(slot_);
}

// ---- the straight mover (no navigation surface in the scene) --------------------------

void NavMeshAgent::Update() {
  if (!hasPath_ || surface_) return;
  if (const NavigationSystem* system = engine().FindService<NavigationSystem>(); system && system->hasSurfaces())
    return;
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
      t.SetRotation(
          Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation({moved.x, 0, moved.z}), angularSpeed * dt));
  }
  velocity_ = step.velocity;
}

// ---- on a mesh --------------------------------------------------------------------------

void NavMeshAgent::BeforeCrowdStep() {
  if (!surface_ && !Join()) return;
  // Moved by something else since the last step: start again from where the object is,
  // for the same destination (one reached before is out of reach again).
  if (Vector3::Distance(transform().position(), placed_) > 1e-4f) {
    Leave();
    arrived_ = false;
    if (!Join()) return;
  }
  const NavAgentParams p = Params();
  if (!SameParams(p, sent_)) {
    surface_->crowd()->SetParams(slot_, p);
    sent_ = p;
  }
}

void NavMeshAgent::AfterCrowdStep(float dt) {
  if (!surface_) return;
  NavCrowd& crowd = *surface_->crowd();
  NavAgentState st = crowd.State(slot_);
  if (hasPath_ && requested_ && !arrived_ && !st.pending && st.hasTarget) {
    const float rest = crowd.RemainingDistance(slot_);
    // An end on the mesh's border (the closest point to an unreachable target) is never
    // quite reached: the crowd keeps agents off the border. Crawling within a radius of it is there.
    const bool stalled = rest <= radius && st.velocity.magnitude() < kStalledSpeed;
    if (rest <= std::max(stoppingDistance, kArrival) || stalled) {
      arrived_ = true;
      arrivedStatus_ = st.status;
      // With no stopping distance the agent ends on the end of its path, as asked.
      const bool toTheEnd = stoppingDistance < kArrival && rest <= kArrival;
      arrivedRemaining_ = toTheEnd ? 0.0f : rest;
      crowd.Halt(slot_, toTheEnd);
      st = crowd.State(slot_);
    }
  }
  Transform& t = transform();
  const Vector3 from = t.position();
  const Vector3 to{st.position.x, st.position.y + heightAboveMesh_, st.position.z};
  const Vector3 moved = to - from;
  if (moved.x != 0 || moved.y != 0 || moved.z != 0) {
    t.SetPosition(to);
    if (updateRotation && (moved.x != 0 || moved.z != 0))
      t.SetRotation(
          Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation({moved.x, 0, moved.z}), angularSpeed * dt));
  }
  placed_ = t.position();
  if (arrived_ || isStopped || !hasPath_) {
    velocity_ = Vector3::zero();
    if (isStopped) crowd.Hold(slot_);
  } else {
    velocity_ = {st.velocity.x, dt > 0 ? moved.y / dt : 0.0f, st.velocity.z};
  }
}

// ---- lifecycle ------------------------------------------------------------------------

void NavMeshAgent::OnEnable() {
  NavigationSystem& system = engine().Service<NavigationSystem>();
  system.Add(*this);
  if (system.hasSurfaces()) Join();
}

void NavMeshAgent::OnDisable() {
  velocity_ = Vector3::zero();
  Leave();
  if (NavigationSystem* system = engine().FindService<NavigationSystem>()) system->Remove(*this);
}

void NavMeshAgent::Reflect(TypeInfo<NavMeshAgent>& t) {
  t.Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Method("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace wm
