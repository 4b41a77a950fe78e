/*
 * Turns a player's trigger entry into a success or failure call on the game manager. The manager
 * is fetched on each such entry, so a missing one throws only then, not at start.
 */
#include "scripts/Lvl6scr.h"

#include "level/GameManager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_of.h"

namespace wm {

void Lvl6scr::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  auto* gm = gamemanager->GetComponent<GameManager>();
  if (!gm) throw MissingReference("Lvl6scr.gamemanager carries no GameManager");
  if (go) gm->onSuccess();
  else gm->onFail();
}

void Lvl6scr::Reflect(TypeInfo<Lvl6scr>& t) { t.Field("gamemanager", &Lvl6scr::gamemanager).Field("go", &Lvl6scr::go); }

}  // namespace wm
