/*
 * Plays cues through AudioManager on one source and reads the audio log to check that each is a
 * one-shot, so repeats overlap, and that an unassigned clip adds neither a play nor a log line.
 */
#include "level/AudioManager.h"
#include "platform/audio/audio_log.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

class AudioManagerTest : public testing::EngineTest {
 protected:
  AudioManagerTest() {
    GameObject* go = Make("AudioManager");
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    audio = go->AddComponent<AudioManager>();
    audio->SoundManagerSource = source;
    audio->Lose = engine.Service<AssetLibrary>().GetOrCreate<AudioClip>("Lose");
    // Two seconds keep both Lose plays sounding at the final check, where Click no longer counts.
    audio->Lose->length = 2;
    audio->Click = engine.Service<AssetLibrary>().GetOrCreate<AudioClip>("Click");
  }
  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, CuesOverlapAndAnUnsetClipPlaysNothingSilently) {
  Frames(1);
  audio->PlaySound(audio->Lose);
  audio->PlaySound(audio->Lose);
  audio->PlaySound(audio->Click);
  audio->PlaySound(audio->Win);  // never set
  const auto& plays = engine.Service<AudioLog>().entries;
  ASSERT_EQ(plays.size(), 3u);
  for (const AudioPlay& p : plays) {
    EXPECT_TRUE(p.oneShot);
    EXPECT_EQ(p.frame, plays[0].frame);
  }
  EXPECT_EQ(audio->SoundManagerSource->oneShotsPlaying(), 2);  // both Lose plays still sound
  EXPECT_TRUE(engine.log.entries.empty());
}

}  // namespace
}  // namespace wm
