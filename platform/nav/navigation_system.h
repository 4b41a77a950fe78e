#pragma once
// NavigationSystem: the engine service that steps the navigation agents. InstallNavigation
// hands its Step to the frame loop (engine.navigationStep), which runs it in every physics
// step, after FixedUpdate and before the physics world moves.
//
// One step, in this order:
// 1. Agents not yet on a mesh are placed on the first enabled surface whose mesh is near them.
// 2. Each placed agent hands over what changed since the last step (moved by something
//    else, new speed, stopped).
// 3. Each surface's crowd steps once.
// 4. Each placed agent takes its new position, velocity and arrival.
// Agents go in the order they were enabled and surfaces in the order they were enabled, so
// the same scene, seed and inputs give the same positions.
//
// With no enabled surface at all, agents keep the straight ground-plane mover (see
// NavMeshAgent), as scenes without navigation data have always had.

#include <vector>

namespace wm {

class Engine;
class NavMeshAgent;
class NavMeshSurface;

class NavigationSystem {
 public:
  /// One step of dt seconds of game time (see above).
  void Step(float dt);
  /// Whether any surface with a mesh is enabled (else agents walk straight).
  bool hasSurfaces() const { return !surfaces_.empty(); }
  /// The first enabled surface whose mesh is near `agent`; null when none.
  NavMeshSurface* SurfaceFor(const NavMeshAgent& agent) const;

  // ---- called by the components ------------------------------------------------------
  void Add(NavMeshSurface& s);
  void Remove(NavMeshSurface& s);
  void Add(NavMeshAgent& a);
  void Remove(NavMeshAgent& a);

 private:
  std::vector<NavMeshSurface*> surfaces_;
  std::vector<NavMeshAgent*> agents_;
};

/// Creates the engine's navigation system and lets the frame loop step it.
void InstallNavigation(Engine& engine);

}  // namespace wm
