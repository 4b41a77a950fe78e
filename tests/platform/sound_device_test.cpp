// The sound device through SDL: the disk driver writes what a speaker would play;
// no device is one warning and a silent game.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/device/sound_device.h"
#include "platform/core/engine.h"
#include "sound_fixture.h"

namespace wm {
namespace {

using namespace wm::testing;

// Sets SDL's audio driver (and file) for one test, and puts the environment back after it.
class AudioDriverEnv {
 public:
  AudioDriverEnv(const char* driver, const std::string& file = "") {
    Save("SDL_AUDIODRIVER", driver_);
    Save("SDL_DISKAUDIOFILE", file_);
    setenv("SDL_AUDIODRIVER", driver, 1);
    if (!file.empty()) setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  }
  ~AudioDriverEnv() {
    Restore("SDL_AUDIODRIVER", driver_);
    Restore("SDL_DISKAUDIOFILE", file_);
  }

 private:
  static void Save(const char* name, std::optional<std::string>& slot) {
    if (const char* v = std::getenv(name)) slot = v;
  }
  static void Restore(const char* name, const std::optional<std::string>& v) {
    if (v) setenv(name, v->c_str(), 1);
    else unsetenv(name);
  }
  std::optional<std::string> driver_, file_;
};

AudioSource* MakeSource(Engine& engine) {
  GameObject* go = engine.CreateGameObject("Sfx");
  auto* s = go->AddComponent<AudioSource>();
  s->playOnAwake = false;
  return s;
}

TEST(SoundDeviceTest, TheDiskDriverWritesSilenceThenTheCue) {
  const auto file =
      std::filesystem::temp_directory_path() / ("waymark_disk_audio_" + std::to_string(getpid()) + ".raw");
  std::vector<float> left;
  {
    AudioDriverEnv env("disk", file.string());
    Engine engine;
    std::unique_ptr<SoundDevice> dev = StartSound(engine, "/nonexistent/audio");
    ASSERT_TRUE(dev->open()) << (engine.log.entries.empty() ? "" : engine.log.entries.back().text);
    EXPECT_STREQ(dev->driver(), "disk");
    dev->sound()->AddClip(Tone("Cue", 440, 0.3));
    AudioClip* cue = engine.Service<AssetLibrary>().GetOrCreate<AudioClip>("Cue");
    AudioSource* sfx = MakeSource(engine);
    // The disk driver writes in real time: wait while it writes some silence, then cue.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    sfx->PlayOneShot(cue);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }  // closing the device flushes the file
  // Raw 16-bit stereo, native byte order: keep the left channel.
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::filesystem::remove(file);
  std::vector<int16_t> pcm(bytes.size() / sizeof(int16_t));
  std::memcpy(pcm.data(), bytes.data(), pcm.size() * sizeof(int16_t));
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) left.push_back(pcm[i] / 32768.0f);

  size_t onset = 0;
  while (onset < left.size() && left[onset] == 0) ++onset;
  ASSERT_LT(onset, left.size()) << "the file holds no sound";
  EXPECT_GT(onset, static_cast<size_t>(0.05 * kMixRate));  // silence before the cue
  const std::vector<float> cue(left.begin() + onset, left.begin() + std::min(left.size(), onset + kMixRate / 4));
  EXPECT_GT(Rms(cue), 0.25f);  // a 0.5 tone has an RMS of 0.35
}

TEST(SoundDeviceTest, NoDeviceIsOneWarningAndTheGameGoesOnSilently) {
  AudioDriverEnv env("no-such-driver");
  Engine engine;
  std::unique_ptr<SoundDevice> dev = StartSound(engine, "/nonexistent/audio");
  EXPECT_FALSE(dev->open());
  EXPECT_EQ(dev->sound(), nullptr);
  EXPECT_EQ(FindSound(engine), nullptr);
  EXPECT_EQ(engine.log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(engine.log.Contains("the game plays silently"));
  AudioSource* sfx = MakeSource(engine);
  sfx->PlayOneShot(engine.Service<AssetLibrary>().GetOrCreate<AudioClip>("Cue"));
  engine.RunFrames(3);
  EXPECT_EQ(engine.Service<AudioLog>().Count("Cue"), 1);  // still recorded, as before
}

}  // namespace
}  // namespace wm
