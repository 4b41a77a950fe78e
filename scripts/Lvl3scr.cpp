/*
 * Start launches startg, which shows the quiz before it looks for the camera shot, so a missing
 * shot component throws with the quiz already active.
 */
#include "scripts/Lvl3scr.h"

#include "platform/core/game_object.h"
#include "platform/scene/type_of.h"
#include "scripts/LevelStartCutscene.h"

namespace wm {

void Lvl3scr::Start() { StartSequence(startg()); }

Sequence Lvl3scr::startg() {
  co_await Wait(kQuizDelaySeconds);
  quizgame->SetActive(true);
  auto* shot = cam->GetComponent<LevelStartCutscene>();
  if (!shot) throw MissingReference("Lvl3scr.cam carries no LevelStartCutscene");
  shot->SetEnabled(true);
}

void Lvl3scr::Reflect(TypeInfo<Lvl3scr>& t) {
  t.Field("quizgame", &Lvl3scr::quizgame).Field("teacher", &Lvl3scr::teacher).Field("cam", &Lvl3scr::cam);
}

}  // namespace wm
