#pragma once
// NM_Patrol: a walker sent to one point of a list. Disabled in the scene; when
// first enabled (level start, a set-active checkpoint, a target zone) it picks
// its point - points[destPoint], or at random among all but the last - and
// then feeds the agent's velocity to the animator every frame: "x" the world x
// speed, "y" the world z speed. It goes to that one point and stays there.

#include <cstdint>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"

namespace wm {

class NM_Patrol : public Behaviour {
  WM_COMPONENT(NM_Patrol, Behaviour)

  /// The candidate destinations. Editor-set.
  std::vector<Ref<Transform>> points;
  /// Index used when isRandom is off (default 0; not editor-set).
  int32_t destPoint = 0;
  /// The navigation agent on the same object, taken at start.
  Ref<NavMeshAgent> agent;
  /// Advance destPoint cyclically after the choice (default false). Editor-set.
  bool MoveToStart = false;
  /// Choose at random instead of by destPoint (default false). Editor-set.
  bool isRandom = false;
  /// The animator on the same object, taken at start.
  Ref<Animator> anim;

  void Start() override;
  void Update() override;

  static void Reflect(TypeInfo<NM_Patrol>& t);

 private:
  void GotoNextPoint();
};

}  // namespace wm
