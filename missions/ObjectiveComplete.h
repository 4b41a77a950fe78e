#pragma once
// ObjectiveComplete: a chain link like SimpleCheckpoint. Despite its name it
// reports nothing; its zone does nothing and scene bindings call ActivateNext.

#include <string>

#include "missions/checkpoint_types.h"
#include "platform/core/component.h"

namespace wm {

class LevelManager;

class ObjectiveComplete : public Behaviour {
  WM_COMPONENT(ObjectiveComplete, Behaviour)

  /// Kept for the editor layout; nothing reads it.
  std::string ObjectiveName;
  /// Kept for the editor layout; nothing reads it (default Enter).
  TriggerType triggerType = TriggerType::Enter;

  void Start() override;
  /// Activates the next sibling and removes this link at the end of the frame; nothing for the last link.
  void ActivateNext();

  static void Reflect(TypeInfo<ObjectiveComplete>& t);

 private:
  /// The level manager on the object tagged "GameManager", taken at start; nothing reads it.
  Ref<LevelManager> LM;
};

}  // namespace wm
