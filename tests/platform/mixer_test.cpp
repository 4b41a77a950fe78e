// The mixer on buffers: what a voice sounds like, how voices add up, loops, pitch,
// distance and pan, stopping, and the soft clipper.

#include <gtest/gtest.h>

#include <limits>

#include "platform/audio/mixer.h"
#include "sound_fixture.h"

namespace wm {
namespace {

using namespace wm::testing;

// Mixes `seconds` of sound in 10 ms blocks, as the device would pull it.
std::vector<float> MixFor(Mixer& m, double seconds, int block = kMixRate / 100) {
  std::vector<float> out(2 * static_cast<size_t>(std::lround(seconds * kMixRate)));
  for (size_t f = 0; f < out.size() / 2; f += block)
    m.Mix(out.data() + 2 * f, static_cast<int>(std::min<size_t>(block, out.size() / 2 - f)));
  return out;
}

TEST(MixerTest, AVoicePlaysItsClipSampleForSampleAndEndsWithIt) {
  const SoundClip tone = Tone("tone", 440, 0.1);
  Mixer m;
  EXPECT_EQ(Peak(MixFor(m, 0.05)), 0.0f);  // nothing before the cue
  m.Play(1, &tone, /*oneShot=*/true, false, 1, {});
  const auto out = MixFor(m, 0.2);
  const auto left = Channel(out, 0), right = Channel(out, 1);
  for (int64_t f = 0; f < tone.frames(); f += 97) {
    ASSERT_FLOAT_EQ(left[f], tone.samples[f]) << f;
    ASSERT_FLOAT_EQ(right[f], tone.samples[f]) << f;
  }
  EXPECT_EQ(Peak(Channel(out, 0, tone.frames() + 1)), 0.0f);  // over when the clip is
  EXPECT_EQ(m.activeVoices(), 0);
}

TEST(MixerTest, OverlappingOneShotsSumAndNeitherCutsTheOther) {
  const SoundClip tone = Tone("tone", 440, 0.2, 0.3f);
  Mixer one, two;
  one.Play(1, &tone, true, false, 1, {});
  two.Play(1, &tone, true, false, 1, {});
  two.Play(1, &tone, true, false, 1, {});  // same source, same frame: heard together
  const float single = Peak(MixFor(one, 0.1)), both = Peak(MixFor(two, 0.1));
  EXPECT_NEAR(both, 2 * single, 1e-4f);  // 0.6 is below the clipper's knee: a plain sum
  EXPECT_EQ(two.activeVoices(), 2);
}

TEST(MixerTest, ManyVoicesBendTowardFullScaleInsteadOfWrapping) {
  const SoundClip tone = Tone("tone", 220, 0.1, 0.5f);
  Mixer m;
  for (int i = 0; i < 12; ++i) m.Play(1, &tone, true, false, 1, {});  // a sum of 6.0 at the crest
  const auto left = Channel(MixFor(m, 0.05), 0);
  EXPECT_LT(Peak(left), 1.0f);
  EXPECT_GT(Peak(left), 0.95f);
  // The shape follows the sign of the sum: the first half cycle (positive) stays positive.
  for (int f = 1; f < kMixRate / 440; ++f) ASSERT_GT(left[f], 0.0f) << f;
  // The clipper itself: identity below the knee, smooth and monotonic above it.
  EXPECT_EQ(Mixer::SoftClip(0.5f), 0.5f);
  EXPECT_EQ(Mixer::SoftClip(-0.8f), -0.8f);
  float last = Mixer::SoftClip(0.8f);
  for (float x = 0.81f; x < 20; x += 0.01f) {
    const float y = Mixer::SoftClip(x);
    ASSERT_GT(y, last);
    ASSERT_LT(y, 1.0f);
    last = y;
  }
  EXPECT_NEAR(Mixer::SoftClip(0.801f), 0.801f, 1e-5f);  // slope 1 at the knee: no corner
}

TEST(MixerTest, ALoopWrapsWithoutAClick) {
  // 100 Hz fits the clip a whole number of times; at rates 1 and 1.37 the wrap falls at
  // every phase of a block, and a 22.05 kHz source goes through the resampler first.
  struct Case {
    SoundClip clip;
    float pitch;
  };
  const Case cases[] = {
      {Tone("a", 100, 0.1), 1.0f}, {Tone("b", 100, 0.1), 1.37f}, {Tone("c", 315, 0.2, 0.5f, 22050), 1.0f}};
  for (const Case& c : cases) {
    Mixer m;
    VoiceParams p;
    p.pitch = c.pitch;
    m.Play(1, &c.clip, /*oneShot=*/false, /*loop=*/true, 1, p);
    const auto left = Channel(MixFor(m, 0.5, 333), 0);
    // The steepest a sine of amplitude 0.5 moves per sample, with a margin for interpolation.
    const double hz = c.clip.name == "c" ? 315 : 100;
    const float slope = static_cast<float>(2 * M_PI * hz * c.pitch * 0.5 / kMixRate);
    EXPECT_LT(LargestStep(left), 1.2f * slope) << c.clip.name;
    EXPECT_GT(Rms(Channel(MixFor(m, 0.1), 0)), 0.3f) << c.clip.name;  // still going after many wraps
  }
}

TEST(MixerTest, BrokenParametersNeverReachTheOutput) {
  const SoundClip tone = Tone("tone", 440, 0.1);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  VoiceParams cases[5];
  cases[0].pitch = nan;
  cases[1].pitch = inf;
  cases[2].volume = nan;
  cases[3].spatialBlend = 1, cases[3].position = {nan, 0, 0};
  cases[4].spatialBlend = nan, cases[4].minDistance = -1, cases[4].maxDistance = nan;
  for (const VoiceParams& p : cases) {
    Mixer m;
    m.Play(1, &tone, true, false, nan, p);  // a NaN one-shot scale too
    m.Play(2, &tone, true, false, 1, p);
    for (float x : MixFor(m, 0.2)) ASSERT_TRUE(std::isfinite(x) && std::fabs(x) <= 1.0f);
    EXPECT_EQ(m.activeVoices(), 0);  // and every voice still ends
  }
  // A broken voice is silent; the good one beside it is heard as it is.
  Mixer m;
  m.Play(1, &tone, true, false, nan, {});
  m.Play(2, &tone, true, false, 1, cases[2]);
  m.Play(3, &tone, true, false, 1, {});
  EXPECT_NEAR(Peak(MixFor(m, 0.05)), 0.5f, 1e-4f);
}

TEST(MixerTest, PitchChangesTheSpeedOfTheSampleClock) {
  const SoundClip tone = Tone("tone", 300, 0.2);
  for (float pitch : {0.5f, 1.0f, 2.0f}) {
    Mixer m;
    VoiceParams p;
    p.pitch = pitch;
    m.Play(1, &tone, true, false, 1, p);
    const auto left = Channel(MixFor(m, 0.5), 0);
    size_t last = 0;
    for (size_t f = 0; f < left.size(); ++f)
      if (left[f] != 0) last = f;
    EXPECT_NEAR(static_cast<double>(last) / kMixRate, 0.2 / pitch, 0.002) << pitch;
  }
}

TEST(MixerTest, DistanceHalvesTheGainWithEachDoublingAndPanFollowsDirection) {
  struct Case {
    Vector3 at;
    float left, right;
  };
  // Listener at the origin, right is +x; minDistance 1 m.
  const Case cases[] = {
      {{0, 0, 0.5f}, 1, 1},  // inside minDistance: full volume
      {{0, 0, 1}, 1, 1},         {{0, 0, 2}, 0.5f, 0.5f},
      {{0, 0, 4}, 0.25f, 0.25f}, {{0, 0, -8}, 0.125f, 0.125f},    // behind sounds like in front
      {{4, 0, 0}, 0, 0.25f},                                      // hard right: silent on the left
      {{-2, 0, 0}, 0.5f, 0},     {{0, 0, 1000}, 0.002f, 0.002f},  // held at maxDistance (500 m)
  };
  ListenerPose ears;
  for (const Case& c : cases) {
    VoiceParams p;
    p.spatialBlend = 1;
    p.position = c.at;
    const StereoGain g = Mixer::Gains(p, 1, ears);
    EXPECT_NEAR(g.left, c.left, 1e-5f) << c.at.x << "," << c.at.z;
    EXPECT_NEAR(g.right, c.right, 1e-5f) << c.at.x << "," << c.at.z;
  }
  // The same on a buffer: a source 2 m away is half as loud as one 1 m away.
  const SoundClip tone = Tone("tone", 440, 0.2);
  float rms[2];
  for (int i = 0; i < 2; ++i) {
    Mixer m;
    VoiceParams p;
    p.spatialBlend = 1;
    p.position = {0, 0, i == 0 ? 1.0f : 2.0f};
    m.Play(1, &tone, true, false, 1, p);
    rms[i] = Rms(Channel(MixFor(m, 0.1), 0));
  }
  EXPECT_NEAR(rms[1] / rms[0], 0.5f, 1e-3f);
  // Half spatial is halfway between flat and positioned; mute is silence.
  VoiceParams half;
  half.spatialBlend = 0.5f;
  half.position = {0, 0, 4};
  EXPECT_NEAR(Mixer::Gains(half, 1, ears).left, 0.625f, 1e-5f);
  half.mute = true;
  EXPECT_EQ(Mixer::Gains(half, 1, ears).left, 0.0f);
}

TEST(MixerTest, StopFadesOutQuicklyWithoutAClickAndPlayReplacesOnlyTheMainVoice) {
  const SoundClip hum = Tone("hum", 100, 1.0);
  const SoundClip blip = Tone("blip", 1000, 1.0, 0.2f);
  Mixer m;
  m.Play(7, &hum, false, true, 1, {});
  m.Play(7, &blip, true, false, 1, {});
  m.Play(8, &hum, false, true, 1, {});
  MixFor(m, 0.05);
  m.Play(7, &hum, false, true, 1, {});  // restarts source 7's main voice; its one-shot goes on
  MixFor(m, 0.02);
  EXPECT_EQ(m.activeVoices(), 3);
  m.Stop(7);
  const auto left = Channel(MixFor(m, 0.05), 0);
  EXPECT_EQ(m.activeVoices(), 1);       // source 8 plays on
  EXPECT_LT(LargestStep(left), 0.08f);  // a fade, not a cut (the 1 kHz blip alone moves 0.026 a sample)
  // Master volume at 0 silences everything (voices keep their place).
  m.SetMasterVolume(0);
  MixFor(m, 0.01);
  EXPECT_EQ(Peak(MixFor(m, 0.05)), 0.0f);
  EXPECT_EQ(m.activeVoices(), 1);
}

}  // namespace
}  // namespace wm
