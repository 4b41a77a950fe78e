#include "missions/ArrowPointer.h"

#include "missions/CheckPointSystem.h"
#include "platform/core/engine.h"
#include "platform/scene/type_of.h"

namespace wm {

void ArrowPointer::Update() {
  // Of several active checkpoints, the first in scene order.
  if (GameObject* cp = engine().FindWithTag(CheckPointSystem::kTag))
    transform().LookAt(cp->transform().position(), Vector3::up());
}

}  // namespace wm
