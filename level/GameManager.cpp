/*
 * Runs a level from its start button to the way out, by switching the HUD's canvases and popups,
 * the time scale and the level manager's countdown flag. Play ends in onSuccess or onFail, which
 * each ask for an advert and start a sequence that waits before showing its popup. The exit
 * handlers then store a selection where needed and request the next scene. The time scale outlives
 * a single handler, so a flow that lowers it depends on a later one to set it back to 1.
 */
#include "level/GameManager.h"

#include "frontend/levelmanager.h"
#include "level/AudioManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "level/advert_moments.h"
#include "platform/core/engine.h"
#include "platform/packages/ads_sdk.h"
#include "platform/packages/app_service.h"
#include "platform/scene/type_of.h"
#include "platform/store/key_value_store.h"

namespace wm {

// Scene files refer to these names, so renaming a string breaks the buttons bound to it. "ggggg"
// is also the name onVideoSkip passes to CallHook.
void GameManager::Reflect(TypeInfo<GameManager>& t) {
  t.Field("hudPopupManager", &GameManager::hudPopupManager)
      .Field("AudioManager", &GameManager::AudioManager)
      .Field("levelManager", &GameManager::levelManager)
      .Method("StartOK", &GameManager::StartOK)
      .Method("OnPause", &GameManager::OnPause)
      .Method("OnResume", &GameManager::OnResume)
      .Method("onSuccess", &GameManager::onSuccess)
      .Method("onFail", &GameManager::onFail)
      .Method("onReload", &GameManager::onReload)
      .Method("onHome", &GameManager::onHome)
      .Method("onHomeSuccess", &GameManager::onHomeSuccess)
      .Method("onNextLevel", &GameManager::onNextLevel)
      .Method("onVideoSkip", &GameManager::onVideoSkip)
      .Method("ggggg", &GameManager::ggggg)
      .Method("onRateUs", &GameManager::onRateUs)
      .Method("OnRateUsLater", &GameManager::OnRateUsLater)
      .Method("onHideObjective", &GameManager::onHideObjective);
}

// Only the text "Click" selects the click clip; whatever else is passed plays popUpSound. The
// string_view makes this a comparison of characters, not of pointers.
void GameManager::PlayCue(const char* cue) {
  ::wm::AudioManager& audio = AudioManager.Require();
  audio.PlaySound(std::string_view(cue) == "Click" ? audio.Click : audio.popUpSound);
}

void GameManager::Start() {
  Engine& e = engine();
  e.time.SetTimeScale(1);
  KeyValueStore& store = e.store();
  // On a first run the key is created with 0 and Rated keeps its default of false. After that only
  // a stored 1 counts as rated.
  if (!store.HasKey(Rateds)) {
    store.SetInt(Rateds, 0);
  } else {
    Rated = store.GetInt(Rateds) == 1;
  }
  PreloadRewardedVideos(Ads(e));
}

void GameManager::Update() {
  Engine& e = engine();
  e.time.targetFrameRate = kTargetFrameRate;
  // Developer shortcuts: straight into the flows, without the level manager's bookkeeping.
  if (e.input.GetKeyUp(KeyCode::Alpha0)) {
    // Returning here means that releasing both keys in one frame starts the failure flow alone.
    onFail();
    return;
  }
  if (e.input.GetKeyUp(KeyCode::Alpha1)) onSuccess();
}

// ------------------------------------------------------------ in the level

void GameManager::StartOK() {
  RequestAdvert(Ads(engine()), advert_moments::kStartButton);
  HUD_PopupManager& hud = hudPopupManager.Require();
  LevelManager& lm = levelManager.Require();

  // Optional: a level without items of its own leaves this reference unset.
  if (GameObject* items = lm.LevelSpecifiedItems.Get()) items->SetActive(true);
  hud.StartOKButton->gameObject().SetActive(false);
  hud.PopCanvas->SetEnabled(false);
  // onShowHUD enables only the canvas component, so a level that begins on a ride needs the
  // canvas's object activated here.
  if (lm.getPlayerState() == PlayerState::onRide) hud.VehicleCanvas->gameObject().SetActive(true);
  hud.onShowHUD();
  PlayCue("Click");

  // A time trial returns early, which keeps the countdown display visible; the code below hides it
  // for the other levels.
  if (lm.isTimeTrial) {
    lm.UseTimer = true;
    return;
  }
  // No countdown in this level: hide its display, but never the HUD canvas itself.
  GameObject* hudObject = hud.HUD ? &hud.HUD->gameObject() : nullptr;
  // Hides the display's parent object, and with it whatever else sits under that parent. A display
  // that is unset or has no parent is skipped, and one placed directly under the HUD object stays
  // visible, because hiding its parent would take the whole HUD away.
  auto hideParent = [hudObject](Component* shown) {
    if (!shown) return;
    Transform* parent = shown->transform().parent();
    if (parent && &parent->gameObject() != hudObject) parent->gameObject().SetActive(false);
  };
  hideParent(hud.TimeText.Get());
  hideParent(hud.TimeBar.Get());
}

void GameManager::OnPause() {
  RequestAdvert(Ads(engine()), advert_moments::kPause);
  HUD_PopupManager& hud = hudPopupManager.Require();
  hud.PopCanvas->SetEnabled(true);
  hud.onHideHUD();
  hud.PausePopup->SetActive(true);
  PlayCue("popUpSound");
  // Scaled time nearly stops: at 0.001, one scaled second takes 1000 real ones. The countdown is
  // switched off separately through UseTimer.
  engine().time.SetTimeScale(kPausedTimeScale);
  levelManager->UseTimer = false;
}

void GameManager::OnResume() {
  engine().time.SetTimeScale(1);
  RequestAdvert(Ads(engine()), advert_moments::kResume);
  PlayCue("Click");
  HUD_PopupManager& hud = hudPopupManager.Require();
  hud.PopCanvas->SetEnabled(false);
  hud.onShowHUD();
  hud.PausePopup->SetActive(false);
  LevelManager& lm = levelManager.Require();
  // Restarting is limited to time trials; setting the flag elsewhere would start a countdown in a
  // level that has none.
  if (lm.isTimeTrial) lm.UseTimer = true;
}

// --------------------------------------------------------- end of a level

// Neither flow guards against a second call: each one asks for another advert
// and runs another sequence.
void GameManager::onSuccess() {
  RequestAdvert(Ads(engine()), advert_moments::kSuccess);
  StartSequence(Success());
}

// The unlock happens before the wait, so leaving the scene during those two seconds does not lose
// it. Finishing level 3 asks for 4 to be open; replaying level 1 when 4 is already open asks for
// 2, and UpdateLevel changes nothing.
Sequence GameManager::Success() {
  HUD_PopupManager& hud = hudPopupManager.Require();
  hud.onHideHUD();
  const int32_t n = levelManager->getLevelNumber();
  // Level 1 never prompts. The stored flag decides, so a player who chose to rate, which stores 1,
  // is not asked again.
  if (n >= 2 && engine().store().GetInt(Rateds) == 0) hud.RateUsPopup->SetActive(true);
  levelmanager::UpdateLevel(n + 1);
  co_await Wait(2);
  hudPopupManager->LevelUpPopup->SetActive(true);
  hudPopupManager->PopCanvas->SetEnabled(true);
}

void GameManager::onFail() {
  RequestAdvert(Ads(engine()), advert_moments::kFailure);
  StartSequence(failed());
}

Sequence GameManager::failed() {
  hudPopupManager->onHideHUD();
  co_await Wait(2);  // the world runs on at normal speed meanwhile
  hudPopupManager->LevelFailPopup->SetActive(true);
  hudPopupManager->PopCanvas->SetEnabled(true);
  // The slowdown must follow the wait. At 0.00001 the two scaled seconds would stretch to 200000
  // real ones and the popup would not appear in practice.
  engine().time.SetTimeScale(kFailedTimeScale);
}

// ------------------------------------------------------- leaving the level

void GameManager::onReload() {
  // The scale may still be 0.001 from the pause popup or 0.00001 from the failure popup.
  engine().time.SetTimeScale(1);
  RequestAdvert(Ads(engine()), advert_moments::kRetry);
  PlayCue("Click");
  // The stored "key" is untouched, so the same level opens again.
  engine().scenes.LoadScene(levelManager->LevelName);
}

void GameManager::onHome() {
  engine().time.SetTimeScale(1);
  RequestAdvert(Ads(engine()), advert_moments::kHome);
  PlayCue("Click");
  engine().scenes.LoadScene("Menu");
}

// Nothing in the success flow lowers the time scale, so there is none to restore here, and
// menu::Start sets it to 1 in any case.
void GameManager::onHomeSuccess() {
  PlayCue("Click");
  engine().scenes.LoadScene("Menu");
}

// setLevel accepts only unlocked levels. After a success in level 3 the sequence has already
// opened level 4, so selecting 4 goes through.
void GameManager::onNextLevel() {
  PlayCue("Click");
  // setLevel asks for "Loading"; the later request in the frame wins, so the
  // player lands on the level-select screen with the next level selected.
  levelmanager::setLevel(levelManager->getLevelNumber() + 1);
  engine().scenes.LoadScene("levelselecion");
}

void GameManager::onVideoSkip() {
  PlayCue("Click");
  AdsSdk& ads = Ads(engine());
  RequestAdvert(ads, advert_moments::kSkip);
  // Never withdrawn: each press adds one more handler, and every rewarded video
  // that completes later runs it. The SDK drops it once this component is gone.
  Ref<GameManager> self(this);
  ads.AddRewardedVideoCompletedListener(
      [self] {
        // The handler goes through the Ref instead of a bare this, so a completion that finds no
        // component does nothing.
        if (GameManager* gm = self.Get()) gm->engine().CallHook(*gm, "ggggg", [gm] { gm->ggggg(); });
      },
      this);
}

// The order matters as in onNextLevel: setLevel may request "Loading", and the level-select
// request has to come after it to win.
void GameManager::ggggg() {
  levelmanager::setLevel(levelManager->getLevelNumber() + 1);
  engine().scenes.LoadScene("levelselecion");
}

// ------------------------------------------------------------ rating prompt

void GameManager::onRateUs() {
  Rated = true;
  engine().store().SetInt(Rateds, 1);
  PlayCue("Click");
  hudPopupManager->RateUsPopup->SetActive(false);
  AppService& app = engine().Service<AppService>();
  app.OpenURL(app.StoreAddress());
}

// Writing 0 leaves the condition in Success true, which is what brings the prompt back.
void GameManager::OnRateUsLater() {
  Rated = false;
  engine().store().SetInt(Rateds, 0);
  hudPopupManager->RateUsPopup->SetActive(false);
  PlayCue("Click");
}

void GameManager::onHideObjective() {
  HUD_PopupManager& hud = hudPopupManager.Require();
  hud.PopCanvas->SetEnabled(false);
  hud.ObjectiveList->Hide();
}

}  // namespace wm
