#pragma once
// A level's flow objects without the play: the game manager with its HUD, the
// audio cues and a level manager whose own start-up is left out (disabled), so
// the tests set the level number, player state and countdown flags directly.
// The four scenes exist (empty) and the ads SDK is the recording stand-in.

#include <memory>
#include <string>

#include "level/AudioManager.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/packages/ads_sdk.h"
#include "platform/scene/assets.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/engine_fixture.h"

namespace wm::testing {

class GameManagerTest : public EngineTest {
 protected:
  GameManagerTest() : ads(std::make_shared<OffDeviceAds>(engine)) {
    engine.SetService<AdsSdk>(ads);
    for (const char* name : {"Menu", "Loading", "levelselecion", "1"})
      engine.scenes.Register(name, [](Engine&, Scene&) {});
  }

  /// Builds the level for level number `n`; call before the first frame.
  void Build(int32_t n = 1, bool timeTrial = true, PlayerState state = PlayerState::onFoot) {
    auto& assets = engine.Service<AssetLibrary>();

    GameObject* lmObject = Make("LevelManager");
    lmObject->tag = "LevelManager";
    lm = lmObject->AddComponent<LevelManager>();
    lm->SetEnabled(false);
    lm->LevelNumber = n;
    lm->LevelName = "1";
    lm->isTimeTrial = timeTrial;
    lm->PlayerCurrentState = state;
    items = Make("LevelItems");
    items->SetActive(false);
    lm->LevelSpecifiedItems = items;

    GameObject* audioObject = Make("AudioManager");
    audioObject->AddComponent<AudioSource>();
    audio = audioObject->AddComponent<AudioManager>();
    audio->SoundManagerSource = audioObject->GetComponent<AudioSource>();
    audio->Click = assets.GetOrCreate<AudioClip>("click");
    audio->popUpSound = assets.GetOrCreate<AudioClip>("popup");

    GameObject* gmObject = Make("GameManager");
    gmObject->tag = "GameManager";
    gm = gmObject->AddComponent<GameManager>();
    hud = gmObject->AddComponent<HUD_PopupManager>();
    hud->SetEnabled(false);  // its start-up (the fader) is not what these tests look at
    gm->hudPopupManager = hud;
    gm->AudioManager = audio;
    gm->levelManager = lm;

    GameObject* ui = Make("UI");
    hud->HUD = Make("HUD", ui)->AddComponent<Canvas>();
    hud->VehicleCanvas = Make("VehicleCanvas", ui)->AddComponent<Canvas>();
    hud->VehicleCanvas->gameObject().SetActive(false);
    hud->VehicleCanvas->SetEnabled(false);
    hud->PlayerControls = Make("PlayerControls", ui)->AddComponent<Canvas>();
    hud->PlayerControls->SetEnabled(false);
    // The countdown text sits in its own panel; the bar right on the HUD canvas.
    timerPanel = Make("TimerPanel", &hud->HUD->gameObject());
    hud->TimeText = Make("TimeText", timerPanel)->AddComponent<Text>();
    hud->TimeBar = Make("TimeBar", &hud->HUD->gameObject())->AddComponent<Image>();

    hud->PopCanvas = Make("PopCanvas", ui)->AddComponent<Canvas>();
    auto popup = [&](const char* name) {
      GameObject* p = Make(name, &hud->PopCanvas->gameObject());
      p->SetActive(false);
      return p;
    };
    hud->PausePopup = popup("PausePopup");
    hud->LevelUpPopup = popup("LevelUpPopup");
    hud->LevelFailPopup = popup("LevelFailPopup");
    hud->RateUsPopup = popup("RateUsPopup");
    hud->StartOKButton = Make("StartOK", &hud->PopCanvas->gameObject())->AddComponent<Button>();
    hud->ObjectiveList = Make("ObjectiveList", &hud->HUD->gameObject())->AddComponent<Dropdown>();
  }

  KeyValueStore& store() { return engine.store(); }
  const std::string& scene() const { return engine.scenes.activeSceneName(); }
  float timeScale() const { return engine.time.timeScale(); }
  int Cue(const char* clip) { return engine.Service<AudioLog>().Count(clip); }
  bool Active(const Ref<GameObject>& go) const { return go->activeSelf(); }
  /// Releases a key: down this frame, up the next.
  void Release(KeyCode key) {
    engine.input.QueueKeyDown(key);
    Frames(1);
    engine.input.QueueKeyUp(key);
    Frames(1);
  }

  std::shared_ptr<OffDeviceAds> ads;
  GameManager* gm = nullptr;
  HUD_PopupManager* hud = nullptr;
  LevelManager* lm = nullptr;
  AudioManager* audio = nullptr;
  GameObject* items = nullptr;
  GameObject* timerPanel = nullptr;
};

}  // namespace wm::testing
