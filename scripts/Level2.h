#pragma once
// Level2: the level-2 cutscene. Swaps a character for a cutscene object and
// hides the on-screen controls for cutsceneTime seconds. Something in the scene
// calls PlayCutsceneLevel2 (a checkpoint's call by name, a UI or animation binding).

#include "platform/core/component.h"
#include "platform/sched/sequence.h"

namespace wm {

class GameManager;
class HUD_PopupManager;
class levelmanager;

class Level2 : public Behaviour {
  WM_COMPONENT(Level2, Behaviour)

 private:
  /// Game manager of the object tagged "GameManager", taken at start.
  Ref<GameManager> GM;
  /// Level progress on the same object, taken at start; the cutscene does not use it.
  Ref<levelmanager> LM;
  /// HUD on the same object, taken at start; the cutscene uses GM's HUD instead.
  Ref<HUD_PopupManager> hudM;

 public:
  /// Shown for the length of the cutscene. Editor-set.
  Ref<GameObject> CutsceneObject;
  /// Length of the cutscene, seconds of game time. Editor-set.
  float cutsceneTime = 0;
  /// Hidden when the cutscene begins and left hidden. Editor-set.
  Ref<GameObject> Boy;

  /// Takes GM, LM and hudM from the object tagged "GameManager".
  void Start() override;
  /// Starts a run of the cutscene; a call during a run starts a second, independent one.
  void PlayCutsceneLevel2();

  static void Reflect(TypeInfo<Level2>& t);

 private:
  Sequence Cutscene();
  /// GM's HUD, or null (logged) when the level has no game manager or it has no HUD.
  HUD_PopupManager* ControlsHud() const;
};

}  // namespace wm
