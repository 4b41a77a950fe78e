/*
 * Start caches the agent that Update steers, so Start must run first and target must be set.
 */
#include "world/AgentAI.h"

#include "platform/scene/type_of.h"

namespace wm {

void AgentAI::Start() { policeAgent = GetComponent<NavMeshAgent>(); }

void AgentAI::Update() { policeAgent->SetDestination(target->position()); }

void AgentAI::Reflect(TypeInfo<AgentAI>& t) { t.Field("target", &AgentAI::target); }

}  // namespace wm
