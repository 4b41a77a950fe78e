#include "scripts/MainDoor.h"

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/type_of.h"

namespace wm {

void MainDoor::Start() {
  MainDoorAnim = GetComponentInParent<Animator>();
  // A door without an animator has nothing to move: reported once, its events do nothing.
  if (!MainDoorAnim)
    engine().log.Error(gameObject().Path() + " (MainDoor): no Animator on this object or above; the door never moves");
}

void MainDoor::OnTriggerEnter(Collider&) {
  if (Animator* a = MainDoorAnim.Get()) a->SetInteger(kDoorParameter, value);
}

void MainDoor::OnTriggerExit(Collider&) { StartSequence(Close()); }

Sequence MainDoor::Close() {
  co_await Wait(kCloseDelaySeconds);
  if (Animator* a = MainDoorAnim.Get()) a->SetInteger(kDoorParameter, 0);
}

void MainDoor::Reflect(TypeInfo<MainDoor>& t) { t.Field("value", &MainDoor::value); }

}  // namespace wm
