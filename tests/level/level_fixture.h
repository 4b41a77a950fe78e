#pragma once
// A whole level spine built in code: level manager, objective table, HUD (with
// every widget the level flow touches), game manager, audio cues, the screen-fader
// template (from JSON, as the content folder holds it), the player with its camera and kit components, the vehicle, and
// the event and cutscene cameras. Build() wires it; tests adjust fields (objectives, flags, start state) and then run
// frames - the first frame runs every Start.
//
// The player carries no boarding component: a riding start adds its own.
//
// Editor-only fields that the code keeps private are set through reflection
// (SetEditorRef / SetEditorEnum), the same way scene files set them.

#include <memory>
#include <string>
#include <vector>

#include "frontend/levelmanager.h"
#include "game/register_game.h"
#include "level/AudioManager.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "level/ObjectiveManager.h"
#include "level/advert_moments.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/packages/ads_sdk.h"
#include "platform/packages/character_kit.h"
#include "platform/packages/hud_navigation.h"
#include "platform/packages/screen_fader.h"
#include "platform/render/camera.h"
#include "platform/scene/assets.h"
#include "platform/scene/template.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "scripts/LevelStartCutscene.h"
#include "tests/engine_fixture.h"
#include "world/Vexa_EnterExitPlayer.h"

namespace wm::testing {

/// Sets a reference field by its scene-file name (private editor fields included).
inline void SetEditorRef(Component& c, const char* field, Object* target) {
  const FieldInfo* f = c.GetType().FindField(field);
  ASSERT_NE(f, nullptr) << field;
  f->type->setRef(f->address(&c), target);
}

/// Sets an enum field by its scene-file name.
inline void SetEditorEnum(Component& c, const char* field, int value) {
  const FieldInfo* f = c.GetType().FindField(field);
  ASSERT_NE(f, nullptr) << field;
  f->type->setEnum(f->address(&c), value);
}

class LevelTest : public EngineTest {
 protected:
  LevelTest() : ads(std::make_shared<OffDeviceAds>(engine)) {
    engine.SetService<AdsSdk>(ads);
    engine.store().SetInt(levelmanager::kSelectedLevelKey, 1);
    engine.store().SetInt(levelmanager::kOpenLevelKey, 1);
  }

  /// A level built here is a sound scene: any error line (a missing reference, a
  /// throwing hook) is a fault of the code under test.
  void TearDown() override {
    for (const LogEntry& e : engine.log.entries)
      if (e.level == LogLevel::Error) ADD_FAILURE() << "engine log: " << e.text;
  }

  /// Builds the level; call before the first frame, then adjust what the test needs.
  void Build() {
    auto& assets = engine.Service<AssetLibrary>();

    RegisterAllTypes();
    faderTemplate = &LoadTemplate(engine, "ScreenFader", kFaderTemplate);

    // Audio cues, one clip per cue named after the cue.
    GameObject* audioObject = Make("AudioManager");
    AudioSource* sfx = audioObject->AddComponent<AudioSource>();
    sfx->playOnAwake = false;
    audio = audioObject->AddComponent<AudioManager>();
    audio->SoundManagerSource = sfx;
    audio->Click = assets.GetOrCreate<AudioClip>("Click");
    audio->Win = assets.GetOrCreate<AudioClip>("Win");
    audio->Lose = assets.GetOrCreate<AudioClip>("Lose");
    audio->popUpSound = assets.GetOrCreate<AudioClip>("popUpSound");
    audio->TaskSound = assets.GetOrCreate<AudioClip>("TaskSound");

    // Player, its start pose and its camera.
    player = Make("Player");
    player->tag = "Player";
    Make("Body", player)->AddComponent<Animator>();
    player->AddComponent<KitInputController>();
    player->AddComponent<KitAttack>();
    playerStart = &Make("PlayerStart")->transform();
    vehicle = Make("Vehicle");
    vehicle->tag = "PlayerVehicle";
    vehicleStart = &Make("VehicleStart")->transform();
    playerCamera = Make("PlayerCamera");
    playerCamera->AddComponent<Camera>();
    playerCamera->AddComponent<KitFollowCamera>();
    vehiclesCamera = Make("VehiclesCamera");
    vehiclesCamera->AddComponent<Camera>();
    eventCamera = Make("EventCamera");
    eventCamera->SetActive(false);
    cutsceneCamera = Make("CutsceneCamera");
    cutsceneCamera->SetActive(false);
    cutsceneCamera->AddComponent<Camera>();
    shot = cutsceneCamera->AddComponent<LevelStartCutscene>();

    // The central object: game manager and HUD side by side.
    GameObject* central = Make("GameManager");
    central->tag = "GameManager";
    gm = central->AddComponent<GameManager>();
    hud = central->AddComponent<HUD_PopupManager>();
    gm->hudPopupManager = hud;
    gm->AudioManager = audio;
    BuildHud();

    GameObject* lmObject = Make("LevelManager");
    lmObject->tag = LevelManager::kTag;
    objectives = lmObject->AddComponent<ObjectiveManager>();
    lm = lmObject->AddComponent<LevelManager>();
    lm->gameManager = gm;
    lm->objectiveManager = objectives;
    lm->hudPopupManager = hud;
    lm->AudioManager = audio;
    lm->Player = player;
    lm->Playervehicle = vehicle;
    lm->PlayerInitialPosition = playerStart;
    lm->VehicleInitialPosition = vehicleStart;
    lm->PlayerCamera = playerCamera;
    lm->VehiclesCamera = vehiclesCamera;
    lm->EventCamera = eventCamera;
    lm->LevelStartCutsceneCamera = cutsceneCamera;
    lm->LevelDescription = "Reach the harbour";
  }

  /// Replaces the objective table: {name, description, time}.
  void SetObjectives(const std::vector<ObjectiveManager::Objectives>& table) { objectives->editorTable() = table; }
  static ObjectiveManager::Objectives Objective(std::string name, std::string description, float time) {
    ObjectiveManager::Objectives o;
    o.ObjectiveName = std::move(name);
    o.ObjectiveDescription = std::move(description);
    o.ObjectiveTime = time;
    return o;
  }
  void SetStartState(PlayerState s) { SetEditorEnum(*lm, "PlayerStartState", static_cast<int>(s)); }

  // Observations.
  int Cue(const char* clip) const {
    return engine.FindService<AudioLog>() ? engine.FindService<AudioLog>()->Count(clip) : 0;
  }
  /// Times a flow of the game manager ran, counted by the advert each one requests.
  int FlowRuns(const AdvertChain& moment) const {
    int n = 0;
    for (const AdRequest& r : ads->requests())
      if (r.call == AdCall::ShowInterstitial && r.placement == moment.interstitial) ++n;
    return n;
  }
  int SuccessRuns() const { return FlowRuns(advert_moments::kSuccess); }
  int FailureRuns() const { return FlowRuns(advert_moments::kFailure); }
  const std::string& TimeText() const { return hud->TimeText->text; }
  bool Shown(const Component* c) const { return c->gameObject().activeSelf(); }
  ScreenFader& Fader() const { return *hud->fader; }

  std::shared_ptr<OffDeviceAds> ads;
  LevelManager* lm = nullptr;
  ObjectiveManager* objectives = nullptr;
  HUD_PopupManager* hud = nullptr;
  GameManager* gm = nullptr;
  AudioManager* audio = nullptr;
  /// The level's fader template: one red ColorScreenFader.
  static constexpr const char* kFaderTemplate =
      R"({"objects": [{"name": "ScreenFader", "components": [{"type": "ColorScreenFader", "color": [1, 0, 0, 1]}]}]})";
  Template* faderTemplate = nullptr;
  LevelStartCutscene* shot = nullptr;
  GameObject* player = nullptr;
  GameObject* vehicle = nullptr;
  GameObject* playerCamera = nullptr;
  GameObject* vehiclesCamera = nullptr;
  GameObject* eventCamera = nullptr;
  GameObject* cutsceneCamera = nullptr;
  Transform* playerStart = nullptr;
  Transform* vehicleStart = nullptr;
  Text* message = nullptr;
  Toggle* walkToggle = nullptr;
  HudNavigationSystem* minimap = nullptr;

 private:
  void BuildHud() {
    GameObject* ui = Make("UI");
    hud->HUD = Make("HUD", ui)->AddComponent<Canvas>();
    hud->VehicleCanvas = Make("VehicleCanvas", ui)->AddComponent<Canvas>();
    hud->PlayerControls = Make("PlayerControls", ui)->AddComponent<Canvas>();
    GameObject* hudObject = &hud->HUD->gameObject();
    GameObject* map = Make("Minimap", hudObject);
    minimap = map->AddComponent<HudNavigationSystem>();
    hud->Minimap = map;
    hud->TimeText = Make("TimeText", hudObject)->AddComponent<Text>();
    hud->TimeBar = Make("TimeBar", hudObject)->AddComponent<Image>();
    hud->ObjectiveList = Make("ObjectiveList", hudObject)->AddComponent<Dropdown>();
    hud->PauseButton = Make("PauseButton", hudObject)->AddComponent<Button>();
    message = Make("SpecialMessage", hudObject)->AddComponent<Text>();
    message->gameObject().SetActive(false);
    SetEditorRef(*hud, "SpecialMessage", message);
    walkToggle = Make("WalkModeToggle", &hud->PlayerControls->gameObject())->AddComponent<Toggle>();
    walkToggle->targetGraphic = Make("Background", &walkToggle->gameObject())->AddComponent<Image>();
    hud->WalkModeToggle = walkToggle;

    hud->PopCanvas = Make("PopCanvas", ui)->AddComponent<Canvas>();
    GameObject* pop = &hud->PopCanvas->gameObject();
    auto popup = [&](const char* name) {
      GameObject* p = Make(name, pop);
      p->SetActive(false);
      return p;
    };
    hud->PausePopup = popup("PausePopup");
    hud->LevelUpPopup = popup("LevelUpPopup");
    hud->LevelFailPopup = popup("LevelFailPopup");
    hud->RateUsPopup = popup("RateUsPopup");
    hud->StartOKButton = Make("StartOK", pop)->AddComponent<Button>();
    hud->StartOKButton->gameObject().SetActive(false);
    hud->LevelDescptionT = Make("LevelDescription", pop)->AddComponent<Text>();
    hud->LevelDescptionT->gameObject().SetActive(false);
    hud->CutSceneSkip = Make("CutSceneSkip", pop)->AddComponent<Button>();
    hud->CutSceneSkip->gameObject().SetActive(false);
    hud->faderPrefab = faderTemplate;
  }
};

}  // namespace wm::testing
