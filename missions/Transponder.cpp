/*
 * Moves the entering player and swaps two environments during a screen fade, then hands the chain
 * on. The trigger starts one timed sequence that does all of this in order. The HUD is taken from
 * the level manager's object, so Start must have found it before the first entry.
 */
#include "missions/Transponder.h"

#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "missions/checkpoint_chain.h"
#include "missions/level_lookup.h"
#include "platform/physics/collider.h"
#include "platform/scene/type_of.h"

namespace wm {

void Transponder::Start() { LM = LevelManagerOnTagged("GameManager"); }

void Transponder::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player")) StartSequence(Transpond(&other));
}

Sequence Transponder::Transpond(Ref<Collider> other) {
  HUD_PopupManager& hud = Ref<HUD_PopupManager>(LM->GetComponent<HUD_PopupManager>()).Require();
  Ref<ScreenFader> fader = hud.fader;
  fader->FadeIn(kFadeSeconds);
  co_await Wait(kHalfFadeSeconds);
  Transform& moved = other->transform();
  moved.SetPosition(TargetLocation->position());
  moved.SetRotation(TargetLocation->rotation());
  SwapEnvironments();
  co_await Wait(kHalfFadeSeconds);
  ActivateNext();
  // Asked for before the end-of-frame removal, so it comes either way.
  fader->FadeOut(kFadeSeconds);
}

// Toggles by current state: with old on and new off, the first pass shows new and the second
// brings old back. If both are on or both off, neither branch runs and nothing changes.
void Transponder::SwapEnvironments() {
  GameObject& oldEnv = *OldEnv;
  GameObject& newEnv = *NewEnv;
  if (!newEnv.activeInHierarchy() && oldEnv.activeSelf()) {
    newEnv.SetActive(true);
    oldEnv.SetActive(false);
  } else if (newEnv.activeInHierarchy() && !oldEnv.activeSelf()) {
    newEnv.SetActive(false);
    oldEnv.SetActive(true);
  }
}

void Transponder::ActivateNext() { ActivateNextLink(gameObject()); }

void Transponder::Reflect(TypeInfo<Transponder>& t) {
  t.Field("TargetLocation", &Transponder::TargetLocation)
      .Field("OldEnv", &Transponder::OldEnv)
      .Field("NewEnv", &Transponder::NewEnv)
      .Method("ActivateNext", &Transponder::ActivateNext);
}

}  // namespace wm
