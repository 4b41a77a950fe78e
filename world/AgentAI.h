#pragma once
// AgentAI: a chaser. Every frame it sends the navigation agent on its object
// to the target's current position.

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"

namespace wm {

class AgentAI : public Behaviour {
  WM_COMPONENT(AgentAI, Behaviour)

  /// What the agent chases. Editor-set.
  Ref<Transform> target;
  /// The navigation agent on the same object, taken at start.
  Ref<NavMeshAgent> policeAgent;

  void Start() override;
  void Update() override;

  static void Reflect(TypeInfo<AgentAI>& t);
};

}  // namespace wm
