// Ogg Vorbis clips: a small tone decodes to the mixer's rate; other bytes say what they are not.

#include <gtest/gtest.h>

#include "platform/audio/ogg_file.h"
#include "platform/audio/sound_file.h"
#include "sound_fixture.h"

namespace wm {
namespace {

TEST(OggFileTest, ATone440DecodesToTheMixersRateAtItsPitch) {
  // 0.25 s of 440 Hz at amplitude 0.49, 22.05 kHz mono (oggenc -q 0 of a tone of our own).
  SoundClip clip;
  std::string error;
  ASSERT_TRUE(LoadSoundFile(WAYMARK_TESTS_DIR "/platform/data/tone440.ogg", "tone", clip, error)) << error;
  EXPECT_EQ(clip.channels, 1);
  EXPECT_NEAR(clip.seconds(), 0.25, 0.002);
  EXPECT_NEAR(testing::Peak(clip.samples), 0.49f, 0.05f);
  int crossings = 0;  // upward zero crossings over the whole clip: 440 Hz for 0.25 s is 110
  for (int64_t i = 1; i < clip.frames(); ++i) crossings += clip.samples[i - 1] < 0 && clip.samples[i] >= 0;
  EXPECT_NEAR(crossings, 110, 2);

  EXPECT_FALSE(DecodeOgg({'R', 'I', 'F', 'F', 0, 0, 0, 0}, "x", clip, error));
  EXPECT_EQ(error, "not an Ogg Vorbis stream");
  EXPECT_FALSE(LoadSoundFile("/nonexistent/x.ogg", "x", clip, error));
  EXPECT_EQ(error, "/nonexistent/x.ogg: cannot be read");
}

}  // namespace
}  // namespace wm
