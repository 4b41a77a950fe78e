// A campaign run mixed offline: the level's music and the failure popup's cues keep
// normal speed once the game is slowed to 0.00001.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/content_dir.h"
#include "app/runner.h"
#include "app/script.h"
#include "game/register_game.h"
#include "platform/audio/sound_file.h"
#include "platform/sound_fixture.h"

namespace wm {
namespace {

TEST(SoundOutTest, TheFailurePopupsTimeScaleLeavesMusicAndCuesAtNormalSpeed) {
  RegisterAllTypes();
  // Level 1 runs out of time at 71.1 s; the popup opens (time scale 0.00001) at 73.1 s; at
  // 74 s the player presses "Skip level (video)", a Click under the slowed game.
  const Script script = ParseScript(R"({ "start": "1", "prefs": { "key": 1 },
    "steps": [ { "at": 11.1, "click": "Level1/UI/PopCanvas/StartOK" },
               { "at": 74.0, "click": "Level1/UI/PopCanvas/LevelFailPopup/Skip" } ],
    "until": { "time": 75 },
    "expect": [ { "event": { "ev": "timescale", "value": 0.00001, "t": 73.116669 }, "count": 1 },
                { "event": { "ev": "cue", "clip": "Click", "t": 74.016671 }, "count": 1 } ] })");
  const auto wav = std::filesystem::temp_directory_path() / ("waymark_sound_out_" + std::to_string(getpid()) + ".wav");
  RunOptions options;
  options.scenes = BundledContentDir();
  options.soundOut = wav;
  const RunOutcome outcome = RunScript(script, options);
  ASSERT_EQ(outcome.exitCode, 0) << (outcome.messages.empty() ? "" : outcome.messages[0]);

  SoundClip mix;
  std::string error;
  ASSERT_TRUE(LoadSoundFile(wav, "mix", mix, error)) << error;
  std::filesystem::remove(wav);
  EXPECT_NEAR(mix.seconds(), 75.0, 0.02);
  auto left = [&](double from, double to) {
    return testing::Channel(mix.samples, 0, static_cast<size_t>(from * kMixRate), static_cast<size_t>(to * kMixRate));
  };
  // The level music (an 8 s loop) is heard throughout, and at time scale 0.00001 it is the same,
  // sample for sample, as one loop earlier at time scale 1.
  EXPECT_GT(testing::Rms(left(20, 30)), 0.01f);
  EXPECT_EQ(left(73.2, 74.0), left(65.2, 66.0));
  // The Click starts on its frame and rings out as the clip does (its first 5 ms are its loudest).
  const size_t at = static_cast<size_t>(74.016671 * kMixRate);
  std::vector<float> click, music = left(66.016671, 66.2);
  for (size_t i = 0; i < music.size(); ++i) click.push_back(mix.samples[2 * (at + i)] - music[i]);
  EXPECT_GT(testing::Rms({click.begin(), click.begin() + 240}), 0.1f);
  EXPECT_LT(testing::Rms({click.begin() + 4800, click.end()}), 1e-4f);  // over 0.1 s later
}

}  // namespace
}  // namespace wm
