#include "missions/checkpoint_chain.h"

#include "platform/core/engine.h"

namespace wm {

GameObject* NextChainLink(const GameObject& link) {
  const GameObject* parent = link.parent();
  // A link at the scene root has no chain to hand over to.
  if (!parent || parent->children().size() < 2) return nullptr;
  return parent->children()[1].get();
}

void HandOverChain(GameObject& link, GameObject& next) {
  next.SetActive(true);
  Engine::Current().Destroy(&link);
}

bool ActivateNextLink(GameObject& link) {
  GameObject* next = NextChainLink(link);
  if (!next) return false;
  HandOverChain(link, *next);
  return true;
}

}  // namespace wm
