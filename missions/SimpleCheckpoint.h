#pragma once
// SimpleCheckpoint: a plain link of a checkpoint chain. Its zone does nothing;
// scene bindings (a button, an animation event, a message) call ActivateNext.

#include "missions/checkpoint_types.h"
#include "platform/core/component.h"

namespace wm {

class LevelManager;

class SimpleCheckpoint : public Behaviour {
  WM_COMPONENT(SimpleCheckpoint, Behaviour)

  /// Kept for the editor layout; nothing reads it (default Enter).
  TriggerType triggerType = TriggerType::Enter;
  /// The level manager on the object tagged "GameManager", taken at start; nothing reads it.
  Ref<LevelManager> LM;

  void Start() override;
  /// Activates the next sibling and removes this link at the end of the frame; nothing for the last link.
  void ActivateNext();

  static void Reflect(TypeInfo<SimpleCheckpoint>& t);
};

}  // namespace wm
