/*
 * Runs the cutscene as a timed sequence: swap the objects, hide the controls, wait, then hide the
 * cutscene object and show the controls. Start has to find the game manager first, since both
 * control steps reach the HUD through it. If it is missing, the objects still swap and only the
 * controls are left alone.
 */
#include "scripts/Level2.h"

#include "frontend/levelmanager.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/type_of.h"

namespace wm {

void Level2::Start() {
  GameObject* central = engine().FindWithTag("GameManager");
  if (!central) return;  // reported when the cutscene needs the HUD
  GM = central->GetComponent<GameManager>();
  LM = central->GetComponent<levelmanager>();
  hudM = central->GetComponent<HUD_PopupManager>();
}

// Runs share the same objects: with cutsceneTime 5 and calls at 0 and 2 seconds, the first run
// hides the cutscene object at 5, before the second ends at 7.
void Level2::PlayCutsceneLevel2() { StartSequence(Cutscene()); }

HUD_PopupManager* Level2::ControlsHud() const {
  HUD_PopupManager* hud = GM ? GM->hudPopupManager.Get() : nullptr;
  if (!hud)
    engine().log.Error(gameObject().Path() + " (Level2): no game manager with a HUD; the controls stay as they are");
  return hud;
}

Sequence Level2::Cutscene() {
  Boy->SetActive(false);
  CutsceneObject->SetActive(true);
  // Without a HUD the cutscene still runs to its end, so the cutscene object is hidden again.
  if (HUD_PopupManager* hud = ControlsHud()) hud->onhideControl();
  co_await Wait(cutsceneTime);
  CutsceneObject->SetActive(false);
  // Looked up again after the wait, so no raw HUD pointer is held across it.
  if (HUD_PopupManager* hud = ControlsHud()) hud->onshowcontrol();
}

void Level2::Reflect(TypeInfo<Level2>& t) {
  t.Field("CutsceneObject", &Level2::CutsceneObject)
      .Field("cutsceneTime", &Level2::cutsceneTime)
      .Field("Boy", &Level2::Boy)
      .Method("PlayCutsceneLevel2", &Level2::PlayCutsceneLevel2);
}

}  // namespace wm
