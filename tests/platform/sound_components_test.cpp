// The sound components a scene uses: speed-driven loops, door creaks on entering a
// trigger, and the player's sound setting in the store.

#include "engine_fixture.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/sound_settings.h"
#include "platform/audio/sound_system.h"
#include "platform/audio/speed_sound.h"
#include "platform/audio/trigger_sound.h"
#include "platform/physics/colliders.h"
#include "platform/store/key_value_store.h"
#include "sound_fixture.h"

namespace wm {
namespace {

using namespace wm::testing;

class SoundComponentsTest : public EngineTest {};

// Speed over fullSpeed, held to at most 1, blends between the rest and full values: 5 of 10 gives
// 0.5, so pitch 0.5 + 0.5 * 1.5 = 1.25 and volume 0.2 + 0.5 * 0.4 = 0.4. At 30 the results are
// those of 10.
TEST_F(SoundComponentsTest, SpeedSoundSetsPitchAndVolumeFromHowFastTheObjectMoves) {
  GameObject* car = Make("Car");
  auto* engineNote = car->AddComponent<AudioSource>();
  auto* speed = car->AddComponent<SpeedSound>();
  speed->source = engineNote;
  speed->fullSpeed = 10;
  speed->pitchAtRest = 0.5f;
  speed->pitchAtFull = 2.0f;
  speed->volumeAtRest = 0.2f;
  speed->volumeAtFull = 0.6f;
  struct Case {
    float metresPerSecond, pitch, volume;
  };
  // The cases share one car, so each starts from the speed the last one left and has to settle
  // from there.
  for (const Case c : {Case{0, 0.5f, 0.2f}, Case{5, 1.25f, 0.4f}, Case{10, 2.0f, 0.6f}, Case{30, 2.0f, 0.6f}}) {
    for (int i = 0; i < 120; ++i) {  // two seconds: long past the smoothing
      car->transform().SetPosition(car->transform().position() + Vector3{0, 0, c.metresPerSecond * kDt});
      Frames(1);
    }
    // The tolerance grows with the speed: 0.01 at rest, 0.31 at 30.
    EXPECT_NEAR(speed->speed(), c.metresPerSecond, 1e-2f * (1 + c.metresPerSecond));
    EXPECT_NEAR(engineNote->pitch, c.pitch, 1e-2f) << c.metresPerSecond;
    EXPECT_NEAR(engineNote->volume, c.volume, 1e-2f) << c.metresPerSecond;
  }
  // Paused (time scale 0.001) the car barely moves, and barely in game time: the note holds.
  engine.time.SetTimeScale(0.001f);
  for (int i = 0; i < 60; ++i) {
    // The step shrinks with the time scale, so over scaled time the car still does 10, which is
    // fullSpeed. Measured against unscaled time it would do 0.01, and the pitch would sink towards
    // 0.5.
    car->transform().SetPosition(car->transform().position() + Vector3{0, 0, 10 * kDt * 0.001f});
    Frames(1);
  }
  EXPECT_NEAR(engineNote->pitch, 2.0f, 1e-2f);
}

TEST_F(SoundComponentsTest, TriggerSoundPlaysOnceForEachEntryOfTheRightTag) {
  GameObject* zone = Make("DoorZone");
  auto* src = zone->AddComponent<AudioSource>();
  src->playOnAwake = false;
  auto* creak = zone->AddComponent<TriggerSound>();
  creak->source = src;
  creak->clip = engine.Service<AssetLibrary>().GetOrCreate<AudioClip>("Door");
  GameObject* player = Make("Player");
  player->tag = "Player";
  GameObject* ball = Make("Ball");
  // The handler is called directly, without a physics step. The player's collider counts and the
  // untagged ball's does not, so the log stands at 1 after both calls.
  creak->OnTriggerEnter(*player->AddComponent<BoxCollider>());
  creak->OnTriggerEnter(*ball->AddComponent<BoxCollider>());
  EXPECT_EQ(engine.Service<AudioLog>().Count("Door"), 1);
  creak->tagName = "";  // any collider
  creak->OnTriggerEnter(*ball->GetComponent<BoxCollider>());
  EXPECT_EQ(engine.Service<AudioLog>().Count("Door"), 2);
}

class SoundSettingsTest : public EngineTest {
 protected:
  std::shared_ptr<SoundSystem> sound = std::make_shared<SoundSystem>("/nonexistent");
  std::vector<std::string> writes;
  Toggle* toggle = nullptr;
  Dropdown* dropdown = nullptr;
  SoundSettings* settings = nullptr;

  void SetUp() override {
    InstallSound(engine, sound);
    // Every set in the store is noted as "key=value", including those a test makes itself to
    // prepare a case.
    engine.store().SetListener(
        [this](const std::string& key, const std::string& v) { writes.push_back(key + "=" + v); });
  }
  // The canvas stays inactive while it is built, so the toggle and dropdown are already in place
  // when the last line activates the settings component.
  void MakeMenu() {
    GameObject* ui = Make("Canvas");
    ui->SetActive(false);
    toggle = Make("Sound", ui)->AddComponent<Toggle>();
    dropdown = Make("Volume", ui)->AddComponent<Dropdown>();
    settings = ui->AddComponent<SoundSettings>();
    settings->soundToggle = toggle;
    settings->volumeDropdown = dropdown;
    ui->SetActive(true);
  }
};

TEST_F(SoundSettingsTest, TheMenuShowsTheStoredSettingWithoutWritingIt) {
  struct Case {
    // An empty optional leaves the key out of the store, which differs from storing 0.
    std::optional<int> on;
    std::optional<float> volume;
    bool shownOn;
    // Steps run from loud to quiet: 0 is full volume, 2 is 50% and 3 is 25%.
    int shownStep;
    float master;
  };
  const Case cases[] = {
      {{}, {}, true, 0, 1.0f},    // a fresh install: on, full volume
      {0, 0.5f, false, 2, 0.0f},  // off: the mix is silent, the volume kept for later
      {1, 0.6f, true, 2, 0.6f},   // between steps: the nearest step is shown, the value kept
      {1, 7.0f, true, 0, 1.0f},   // out of range: clamped
  };
  for (const Case& c : cases) {
    engine.store().DeleteAll();
    if (c.on) engine.store().SetInt(SoundSettings::kOnKey, *c.on);
    if (c.volume) engine.store().SetFloat(SoundSettings::kVolumeKey, *c.volume);
    // Preparing the case was heard by the listener too; after this, any entry comes from the menu
    // or from applying the setting.
    writes.clear();
    MakeMenu();
    ApplyStoredSoundSetting(engine);
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(toggle->isOn(), c.shownOn);
    ASSERT_EQ(dropdown->options.size(), 4u);
    EXPECT_EQ(dropdown->options[2].text, "Volume 50%");
    EXPECT_EQ(dropdown->value(), c.shownStep);
    // Off counts as 0 here, because the sound system keeps its volume apart from the on/off state.
    EXPECT_NEAR(sound->soundOn() ? sound->volume() : 0.0f, c.master, 1e-6f);
  }
}

TEST_F(SoundSettingsTest, ChangingTheSettingStoresAndAppliesIt) {
  MakeMenu();
  // MakeMenu does not connect the toggle to the settings, so the test does it.
  toggle->onValueChanged.AddValueListener([this](const Arg& v) { settings->SetSoundOn(std::get<bool>(v)); });
  toggle->Press();  // off
  // Switching off writes one key; the volume is not written along with it.
  EXPECT_EQ(writes, std::vector<std::string>{"SoundOn=0"});
  EXPECT_FALSE(sound->soundOn());
  settings->SetVolumeLevel(3);
  // 99 is held to step 3, so both calls store 0.25.
  settings->SetVolumeLevel(99);  // past the last step: the last step
  EXPECT_EQ(writes.back(), "SoundVolume=0.25");
  EXPECT_FLOAT_EQ(sound->volume(), 0.25f);
  toggle->Press();  // back on, at the stored volume
  EXPECT_TRUE(sound->soundOn());
  EXPECT_EQ(ReadSoundSetting(engine.store()).volume, 0.25f);
}

}  // namespace
}  // namespace wm
