// The campaign's sound: every clip a scene declares is a WAV in content/audio that
// loads, as long as the scene says; loops wrap smoothly; the folder stays small.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <set>

#include "app/content_dir.h"
#include "platform/audio/sound_file.h"
#include "platform/scene/content_folder.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

TEST(AudioClipsTest, EveryDeclaredClipIsAWavOfTheDeclaredLengthAndLoopsWrapSmoothly) {
  const fs::path content = BundledContentDir();
  std::set<std::string> seen;
  for (const char* scene : {"Menu", "levelselecion", "Loading", "1"}) {
    std::string text;
    ASSERT_TRUE(ReadTextFile(content / "scenes" / (std::string(scene) + ".json"), text)) << scene;
    for (const auto& a : nlohmann::json::parse(text).value("assets", nlohmann::json::array())) {
      if (a["type"] != "AudioClip" || !seen.insert(a["name"].get<std::string>()).second) continue;
      const std::string name = a["name"];
      SoundClip clip;
      std::string error;
      ASSERT_TRUE(LoadSoundFile(content / "audio" / (name + ".wav"), name, clip, error)) << error;
      EXPECT_NEAR(clip.seconds(), a.value("length", 0.0), 0.005) << name;
      EXPECT_LT(*std::max_element(clip.samples.begin(), clip.samples.end()), 1.0f) << name << " clips";
      // The step from the last frame into the first (the guard frame) is no larger than the
      // clip's own steps: a loop played back does not click at its seam. One-shots start and
      // end near silence, so the same holds for them.
      float inner = 0;
      for (int64_t i = 1; i < clip.frames(); ++i)
        inner = std::max(inner, std::fabs(clip.samples[i] - clip.samples[i - 1]));
      const float seam = std::fabs(clip.samples[clip.frames()] - clip.samples[clip.frames() - 1]);
      EXPECT_LE(seam, inner) << name;
    }
  }
  for (const char* name : {"Click", "Win", "Lose", "PopUp", "Task", "Correct", "Wrong", "MenuMusic", "LevelMusic",
                           "Footsteps", "CarEngine", "Door"})
    EXPECT_TRUE(seen.count(name)) << name << " is not declared by any scene";

  uintmax_t bytes = 0;
  for (const auto& f : fs::directory_iterator(content / "audio")) bytes += f.file_size();
  EXPECT_LT(bytes, 5u * 1024 * 1024);
}

}  // namespace
}  // namespace wm
