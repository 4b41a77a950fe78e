/*
 * Starts clips on audio sources and checks both the log of what was started and what each source
 * reports as still sounding. A source's main voice begins when its object is activated, and
 * one-shots are laid over it; each start adds an entry to the engine's AudioLog service and
 * reaches its listeners. Voices end by real time, so Frames moves them on whatever the time scale
 * is.
 */
#include "engine_fixture.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"

namespace wm {
namespace {

using testing::EngineTest;

class AudioTest : public EngineTest {
 protected:
  // Bound while the fixture is constructed, which works because the engine belongs to the base and
  // exists by then.
  AudioLog& audio = engine.Service<AudioLog>();
  AudioClip* Clip(const std::string& name, float length) {
    AudioClip* c = engine.Service<AssetLibrary>().GetOrCreate<AudioClip>(name);
    c->length = length;
    return c;
  }
  AudioSource* Source(const std::string& objectName, AudioClip* mainClip = nullptr, bool loop = false) {
    GameObject* go = Make(objectName);
    // Activation starts the main voice, so clip and loop must be set before it. With a null clip
    // nothing starts and no entry is logged.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = mainClip;
    s->loop = loop;
    go->SetActive(true);
    return s;
  }
};

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheMainVoiceAndAreRecordedWithTheirTimes) {
  std::vector<std::string> heard;
  // Must come before Source, which starts the music inside the call; added later, the listener
  // would miss "music".
  audio.AddListener([&](const AudioPlay& p) { heard.push_back(p.clip); });
  AudioSource* src = Source("SoundManager", Clip("music", 0), /*loop=*/true);
  AudioClip* click = Clip("Click", 1.0f);
  engine.time.SetTimeScale(0.5f);  // game time runs at half the real time
  Frames(30);
  src->volume = 0.8f;
  // The logged volume is the source's volume times the scale of the call: 0.8 * 0.5 = 0.4. The
  // second one-shot gives no scale and logs 0.8.
  src->PlayOneShot(click, 0.5f);
  Frames(30);
  src->PlayOneShot(click);

  EXPECT_TRUE(src->isPlaying());  // the music goes on under the one-shots
  EXPECT_EQ(src->oneShotsPlaying(), 2);
  ASSERT_EQ(audio.entries.size(), 3u);
  const AudioPlay& music = audio.entries[0];
  EXPECT_EQ(music.clip, "music");
  EXPECT_FALSE(music.oneShot);
  const AudioPlay& first = audio.entries[1];
  const AudioPlay& second = audio.entries[2];
  EXPECT_TRUE(first.oneShot && second.oneShot);
  EXPECT_EQ(first.source, "SoundManager");
  EXPECT_EQ(first.frame, 30u);
  EXPECT_EQ(second.frame, 60u);
  // 30 frames are half a second of real time, so a frame is 1/60 s here, and at half speed the
  // game clock shows 0.25.
  EXPECT_NEAR(first.unscaledTime, 0.5, 1e-4);
  EXPECT_NEAR(first.time, 0.25, 1e-4);
  EXPECT_NEAR(second.unscaledTime, 1.0, 1e-4);
  EXPECT_FLOAT_EQ(first.volume, 0.4f);
  EXPECT_FLOAT_EQ(second.volume, 0.8f);
  EXPECT_EQ(audio.Count("Click"), 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"music", "Click", "Click"}));

  // 100 frames are about 1.67 s. The first click ran from 0.5 to 1.5 s, the second runs from 1.0
  // to 2.0 s.
  Frames(40);  // first one-shot (1 s of real time) is over, second still sounds
  EXPECT_EQ(src->oneShotsPlaying(), 1);
}

TEST_F(AudioTest, NullOneShotIsAnErrorLineAndPlaysNothing) {
  AudioSource* src = Source("SoundManager");
  src->PlayOneShot(nullptr);
  EXPECT_TRUE(engine.log.Contains("SoundManager (AudioSource.PlayOneShot): called without a clip"));
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(audio.entries.empty());
  Frames(1);  // and the game goes on
}

TEST_F(AudioTest, MainVoiceStartsOnEnableAndEndsWithItsClipUnlessLooping) {
  AudioSource* once = Source("Door", Clip("creak", 0.5f));
  AudioSource* loop = Source("Music", Clip("theme", 0.5f), /*loop=*/true);
  EXPECT_TRUE(once->isPlaying());
  EXPECT_EQ(audio.Count("creak"), 1);
  engine.time.SetTimeScale(0);  // paused game: sound still runs in real time
  // 40 frames are about 0.67 s, longer than the 0.5 s of both clips, so looping alone decides
  // which still plays.
  Frames(40);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(loop->isPlaying());
  loop->Stop();
  EXPECT_FALSE(loop->isPlaying());
}

TEST_F(AudioTest, DisabledSourcePlaysNothing) {
  // Made without a main clip, so an entry in the log could come from the one-shot alone.
  AudioSource* src = Source("SoundManager");
  src->SetEnabled(false);
  src->PlayOneShot(Clip("Win", 1));
  EXPECT_TRUE(audio.entries.empty());
  EXPECT_TRUE(engine.log.Contains("can not play a disabled audio source"));
}

}  // namespace
}  // namespace wm
