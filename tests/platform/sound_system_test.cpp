// Sources heard through the sound system: cues on the sample clock, removal and
// deactivation silence a source, the listener places spatial sources, missing clips.

#include <unistd.h>

#include <filesystem>

#include "engine_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_system.h"
#include "platform/audio/wav_file.h"
#include "platform/render/camera.h"
#include "sound_fixture.h"

namespace wm {
namespace {

using namespace wm::testing;

class SoundSystemTest : public EngineTest {
 protected:
  std::shared_ptr<SoundSystem> sound = std::make_shared<SoundSystem>("/nonexistent/audio");

  void SetUp() override {
    InstallSound(engine, sound);
    sound->AddClip(Tone("Click", 880, 0.25));
    sound->AddClip(Tone("Hum", 100, 0.5));  // loops seamlessly
  }
  AudioClip* Clip(const std::string& name) {
    AudioClip* c = engine.Service<AssetLibrary>().GetOrCreate<AudioClip>(name);
    c->length = 0.25f;
    return c;
  }
  AudioSource* Source(const std::string& name, const char* loopClip = nullptr) {
    GameObject* go = Make(name);
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    if (loopClip) s->clip = Clip(loopClip);
    s->loop = true;
    go->SetActive(true);
    return s;
  }
  std::vector<float> Render(double seconds) {
    std::vector<float> out(2 * static_cast<size_t>(std::lround(seconds * kMixRate)));
    sound->Render(out.data(), static_cast<int>(out.size() / 2));
    return out;
  }
};

TEST_F(SoundSystemTest, SilenceBeforeACueAndTheCueAfterIt) {
  AudioSource* sfx = Source("Sfx");
  Frames(3);
  EXPECT_EQ(Peak(Render(0.1)), 0.0f);
  sfx->PlayOneShot(Clip("Click"));
  const auto after = Render(0.1);
  EXPECT_GT(Rms(Channel(after, 0, 0, 480)), 0.3f);                         // energy in the very first block
  EXPECT_EQ(Channel(after, 0, 1, 2)[0], Tone("x", 880, 0.25).samples[1]);  // from its first frame on
}

TEST_F(SoundSystemTest, ACueAtTheFailurePopupsTimeScalePlaysAtNormalSpeed) {
  AudioSource* sfx = Source("Sfx");
  engine.time.SetTimeScale(0.00001f);
  Frames(2);
  sfx->PlayOneShot(Clip("Click"));
  Frames(2);
  const auto left = Channel(Render(0.4), 0);
  const SoundClip ref = Tone("ref", 880, 0.25);
  for (int64_t f = 0; f < ref.frames(); f += 101) ASSERT_FLOAT_EQ(left[f], ref.samples[f]) << f;
  EXPECT_EQ(Peak(std::vector<float>(left.begin() + ref.frames() + 1, left.end())), 0.0f);  // and ends on time
}

TEST_F(SoundSystemTest, ASourceFallsSilentWhenItsObjectIsRemovedDeactivatedOrTheSourceDisabled) {
  const std::function<void(AudioSource&)> silencers[] = {
      [&](AudioSource& s) { engine.Destroy(&s.gameObject()); },
      [&](AudioSource& s) { engine.Destroy(&s); },
      [&](AudioSource& s) { s.gameObject().SetActive(false); },
      [&](AudioSource& s) { s.SetEnabled(false); },
  };
  for (size_t i = 0; i < std::size(silencers); ++i) {
    AudioSource* music = Source("Music" + std::to_string(i), "Hum");
    music->PlayOneShot(Clip("Click"));
    Frames(1);
    ASSERT_GT(Rms(Channel(Render(0.05), 0)), 0.2f) << i;
    silencers[i](*music);
    Frames(1);     // removals happen at the end of the frame
    Render(0.01);  // the fade-out
    EXPECT_EQ(Peak(Render(0.1)), 0.0f) << i;
  }
}

TEST_F(SoundSystemTest, SpatialSourcesAreHeardFromTheListenerAndFollowItAndTheirObject) {
  GameObject* cam = Make("Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  AudioSource* hum = Source("Engine");
  hum->spatialBlend = 1;
  hum->transform().SetPosition({4, 0, 0});  // 4 m to the camera's right
  hum->clip = Clip("Hum");
  hum->Play();
  Frames(1);
  auto out = Render(0.1);
  EXPECT_LT(Rms(Channel(out, 0)), 1e-4f);
  EXPECT_NEAR(Rms(Channel(out, 1)), 0.25f * Rms(Tone("t", 100, 0.5).samples), 2e-3f);

  // An AudioListener takes over from the camera: now the source is 2 m to its left.
  GameObject* ears = Make("Ears");
  ears->transform().SetPosition({6, 0, 0});
  ears->AddComponent<AudioListener>();
  Frames(1);
  Render(0.01);  // the ramp to the new gains
  out = Render(0.1);
  EXPECT_LT(Rms(Channel(out, 1)), 1e-4f);
  EXPECT_GT(Rms(Channel(out, 0)), 0.15f);

  // The source moves right beside the listener: full volume on both sides.
  hum->transform().SetPosition({6, 0, 0.5f});
  Frames(1);
  Render(0.01);
  out = Render(0.1);
  EXPECT_NEAR(Rms(Channel(out, 0)), Rms(Channel(out, 1)), 1e-3f);
  EXPECT_GT(Rms(Channel(out, 0)), 0.3f);
}

TEST_F(SoundSystemTest, AMissingClipIsOneWarningAndSilenceAndTheGameGoesOn) {
  AudioSource* sfx = Source("Sfx");
  sfx->PlayOneShot(Clip("Nowhere"));
  sfx->PlayOneShot(Clip("Nowhere"));
  EXPECT_EQ(engine.log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(
      engine.log.Contains("sound: clip \"Nowhere\" plays silently: /nonexistent/audio/Nowhere.wav: cannot be read"));
  EXPECT_EQ(engine.Service<AudioLog>().Count("Nowhere"), 2);  // still recorded as played
  Frames(2);
  EXPECT_EQ(Peak(Render(0.05)), 0.0f);
}

TEST_F(SoundSystemTest, AScenesClipsLoadFromTheFolderWhenItBecomesActive) {
  const auto dir = std::filesystem::temp_directory_path() / ("waymark_clips_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(WriteStereoWavFile(dir / "Tone.wav", std::vector<float>(2 * 4800, 0.25f)));
  auto fromFolder = std::make_shared<SoundSystem>(dir);
  InstallSound(engine, fromFolder);
  engine.scenes.Register("S", [](Engine& e, Scene&) { e.Service<AssetLibrary>().GetOrCreate<AudioClip>("Tone"); });
  engine.scenes.LoadSceneNow("S");
  std::filesystem::remove_all(dir);  // loaded already: the file is not needed any more
  const SoundClip* tone = fromFolder->Clip("Tone", engine.log);
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(tone->channels, 2);
  EXPECT_NEAR(tone->seconds(), 0.1, 1e-6);
  EXPECT_EQ(engine.log.Count(LogLevel::Warning), 0);
}

TEST_F(SoundSystemTest, TheSettingSilencesAndRestoresTheMix) {
  Source("Music", "Hum")->Play();
  sound->SetSetting(false, 0.8f);
  Render(0.01);
  EXPECT_EQ(Peak(Render(0.05)), 0.0f);
  sound->SetSetting(true, 0.5f);
  Render(0.01);
  EXPECT_NEAR(Peak(Render(0.05)), 0.25f, 1e-3f);  // the 0.5 tone at half volume
}

}  // namespace
}  // namespace wm
