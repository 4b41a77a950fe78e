#pragma once
// NM_MoveToDes: a walker that follows its goal. Disabled in the scene; once
// enabled (startNavmesh at the level's start) it heads for the goal at once,
// follows it every frame and feeds the agent's velocity to the animator:
// "x" the world x speed, "y" the vertical speed.

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"

namespace wm {

class NM_MoveToDes : public Behaviour {
  WM_COMPONENT(NM_MoveToDes, Behaviour)

  /// Where the agent goes, followed as it moves. Editor-set.
  Ref<Transform> goal;
  /// The navigation agent on the same object, taken at start.
  Ref<NavMeshAgent> agent;
  /// The animator on the same object, taken at start.
  Ref<Animator> anim;

  void Start() override;
  void Update() override;

  static void Reflect(TypeInfo<NM_MoveToDes>& t);
};

}  // namespace wm
