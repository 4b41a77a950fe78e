/*
 * Keeps the enabled surfaces and agents in the order they were added and moves them together in
 * each step. Surfaces register only with a crowd in place, which Step relies on.
 */
#include "platform/nav/navigation_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_surface.h"

namespace wm {

void NavigationSystem::Step(float dt) {
  if (surfaces_.empty()) return;
  // Separate passes, so each crowd steps with the news of all its agents, and no agent reads a
  // result before all crowds have moved.
  for (NavMeshAgent* a : agents_) a->BeforeCrowdStep();
  for (NavMeshSurface* s : surfaces_) s->crowd()->Step(dt);
  for (NavMeshAgent* a : agents_) a->AfterCrowdStep(dt);
}

NavMeshSurface* NavigationSystem::SurfaceFor(const NavMeshAgent& agent) const {
  for (NavMeshSurface* s : surfaces_)
    if (s->Reaches(agent)) return s;
  return nullptr;
}

void NavigationSystem::Add(NavMeshSurface& s) {
  if (std::find(surfaces_.begin(), surfaces_.end(), &s) == surfaces_.end()) surfaces_.push_back(&s);
}

void NavigationSystem::Remove(NavMeshSurface& s) {
  // Agents let go of the surface while its crowd still exists.
  for (NavMeshAgent* a : agents_) a->LeaveSurface(s);
  std::erase(surfaces_, &s);
}

void NavigationSystem::Add(NavMeshAgent& a) {
  if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
}

void NavigationSystem::Remove(NavMeshAgent& a) { std::erase(agents_, &a); }

void InstallNavigation(Engine& engine) {
  NavigationSystem& system = engine.Service<NavigationSystem>();
  engine.navigationStep = [&system](float dt) { system.Step(dt); };
}

}  // namespace wm
