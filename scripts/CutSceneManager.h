#pragma once
// CutSceneManager: holds the level's cutscene descriptions for the scene editor.
// Cutscenes are run elsewhere (level manager, checkpoints, level scripts); this
// component does nothing and has no per-frame hooks.

#include <vector>

#include "platform/core/component.h"
#include "scripts/CutsceneItem.h"

namespace wm {

class CutSceneManager : public Behaviour {
  WM_COMPONENT(CutSceneManager, Behaviour)

  /// Cutscene descriptions; scene data only. Editor-set.
  std::vector<CutsceneItem> CutsceneItems;

  static void Reflect(TypeInfo<CutSceneManager>& t);
};

}  // namespace wm
