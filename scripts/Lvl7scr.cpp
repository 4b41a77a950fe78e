/*
 * Runs the game from two sides: chooserand opens a prompt on a repeating schedule and Press closes
 * it, both sharing canpress, currentval and lives. Neither reports the outcome; they change the
 * counters, and Update alone compares them with the limits and calls the game manager.
 */
#include "scripts/Lvl7scr.h"

#include <string>

#include "level/AudioManager.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/type_of.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace wm {

void Lvl7scr::Start() {
  // With no presses, prompts come at 3, 7, 11 and 15 seconds. The first costs nothing because
  // canpress is still false; the next three take the lives from 3 to 0, so the game is lost at 15
  // seconds.
  InvokeRepeating("chooserand", kFirstPromptSeconds, kPromptIntervalSeconds);
  lives = kStartLives;
  // The game keeps its four slots whatever the scene gives; a prompt for a missing
  // button simply cannot be answered. Reported here, once.
  if (buttons.size() != kButtonCount || livesnscore.size() != 2)
    engine().log.Error(gameObject().Path() + " (Lvl7scr): " + std::to_string(buttons.size()) + " dance buttons and " +
                       std::to_string(livesnscore.size()) + " texts (expected 4 and 2)");
  DimAll();
  playeranimator->CrossFadeInFixedTime(kDanceState, kDanceFadeSeconds, kDanceLayer);
  playeranimator->Play(kDanceState, kDanceLayer);
}

void Lvl7scr::chooserand() {
  bool missed = canpress;
  if (missed) --lives;
  // Clears the previous lit button first, so that only the new one is lit.
  DimAll();
  currentval = engine().random.Range(0, kButtonCount);
  SetLook(currentval, kLit);
  canpress = true;
  // The cue last: a broken audio reference must not leave the prompt half-open.
  if (missed) PlayCue(false);
}

// Only the first press after a prompt counts, right or wrong; closing the prompt here also keeps
// the next chooserand from charging a life for it. A press with no open prompt changes neither
// counter and plays no cue.
void Lvl7scr::Press(int32_t button) {
  bool counted = canpress;
  bool right = counted && currentval == button;
  if (counted) {
    if (right) ++score;
    else --lives;
    canpress = false;
  }
  DimAll();
  if (counted) PlayCue(right);
}

void Lvl7scr::Update() {
  if (livesnscore.size() > 0 && livesnscore[0]) livesnscore[0]->text = std::to_string(lives);
  if (livesnscore.size() > 1 && livesnscore[1]) livesnscore[1]->text = std::to_string(score);

  GameObject* central = gamemanager.Get();
  HUD_PopupManager* hud = central ? central->GetComponent<HUD_PopupManager>() : nullptr;
  if (hud && hud->HUD) hud->HUD->gameObject().SetActive(false);
  else ReportOnce(reportedNoHud_, "gamemanager carries no HUD_PopupManager with a HUD canvas");

  // The texts and the HUD above are still refreshed after the result; only the reporting stops.
  if (runonce) return;
  GameManager* gm = central ? central->GetComponent<GameManager>() : nullptr;
  // The missing manager is logged only when a result is due. Since runonce stays false, a manager
  // found in a later frame still receives the result.
  if (!gm) {
    if (lives <= 0 || score >= kWinningScore)
      ReportOnce(reportedNoGameManager_, "gamemanager carries no GameManager; the result is not reported");
    return;
  }
  // One result only: when the last life went and the tenth point came in the
  // same frame, the loss (tested first) is the result.
  if (lives <= 0) {
    gm->onFail();
    runonce = true;
  } else if (score >= kWinningScore) {
    gm->onSuccess();
    runonce = true;
  }
}

void Lvl7scr::DimAll() {
  for (int32_t i = 0; i < kButtonCount; ++i) SetLook(i, kDimmed);
}

// A short list, an empty slot or a button without an Image is skipped, so callers can loop over
// all four indices.
void Lvl7scr::SetLook(int32_t button, Color32 look) {
  if (button < 0 || static_cast<size_t>(button) >= buttons.size()) return;
  Button* b = buttons[button].Get();
  if (!b) return;
  if (auto* image = b->GetComponent<Image>()) image->color = look;
}

void Lvl7scr::PlayCue(bool correct) { AM->PlaySound(correct ? AM->correct : AM->wrong); }

void Lvl7scr::ReportOnce(bool& reported, const std::string& what) {
  if (reported) return;
  reported = true;
  engine().log.Error(gameObject().Path() + " (Lvl7scr): " + what);
}

void Lvl7scr::Reflect(TypeInfo<Lvl7scr>& t) {
  using L = Lvl7scr;
  t.Field("gamemanager", &L::gamemanager)
      .Field("AM", &L::AM)
      .Field("buttons", &L::buttons)
      .Field("livesnscore", &L::livesnscore)
      .Field("playeranimator", &L::playeranimator)
      .Method("dance0", &L::dance0)
      .Method("dance1", &L::dance1)
      .Method("dance2", &L::dance2)
      .Method("dance3", &L::dance3)
      .Method("chooserand", &L::chooserand);
}

}  // namespace wm
