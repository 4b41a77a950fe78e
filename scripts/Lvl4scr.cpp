/*
 * Start enables the flag's animator and schedules win, which passes the success on to the game
 * manager.
 */
#include "scripts/Lvl4scr.h"

#include "level/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/scene/type_of.h"

namespace wm {

void Lvl4scr::Start() {
  auto* flag = flaganimator->GetComponent<Animator>();
  // Checked before the Invoke below, so a missing animator throws and no win is scheduled.
  if (!flag) throw MissingReference("Lvl4scr.flaganimator carries no Animator");
  flag->SetEnabled(true);
  // The name has to match the one registered in Reflect.
  Invoke("win", kWinDelaySeconds);
}

void Lvl4scr::win() {
  auto* gm = gamemanager->GetComponent<GameManager>();
  if (!gm) throw MissingReference("Lvl4scr.gamemanager carries no GameManager");
  gm->onSuccess();
}

void Lvl4scr::Reflect(TypeInfo<Lvl4scr>& t) {
  t.Field("gamemanager", &Lvl4scr::gamemanager)
      .Field("flaganimator", &Lvl4scr::flaganimator)
      .Method("win", &Lvl4scr::win);
}

}  // namespace wm
