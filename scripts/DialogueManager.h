#pragma once
// DialogueManager: a placeholder the level manager may point at. Dialogues are
// run by the checkpoints; this component has no fields and does nothing.

#include "platform/core/component.h"

namespace wm {

class DialogueManager : public Behaviour {
  WM_COMPONENT(DialogueManager, Behaviour)
};

}  // namespace wm
