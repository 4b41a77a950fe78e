// WAV decoding: every sample format we accept reads the same values; rates other than the
// mixer's are resampled; broken files say what is wrong.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/audio/wav_file.h"

namespace wm {
namespace {

// A WAV file of `frames` frames: format tag, channels, rate, bits, and the raw data bytes.
std::vector<unsigned char> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                               const std::vector<unsigned char>& data, bool withFmt = true) {
  std::vector<unsigned char> b;
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) {
    put(uint32_t(t[0]) | uint32_t(t[1]) << 8 | uint32_t(t[2]) << 16 | uint32_t(t[3]) << 24, 4);
  };
  tag("RIFF");
  put(0, 4);  // readers must not trust this size
  tag("WAVE");
  tag("LIST");  // a chunk to skip, of odd size (padded)
  put(3, 4);
  put(0x00636261, 4);  // "abc" and the pad byte
  if (withFmt) {
    tag("fmt ");
    put(16, 4);
    put(format, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
  }
  tag("data");
  put(static_cast<uint32_t>(data.size()), 4);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(WavFileTest, EveryAcceptedSampleFormatReadsTheSameValues) {
  // Frames: 0, +0.5, -0.5, then the guard frame repeats the first.
  float fl[] = {0.0f, 0.5f, -0.5f};
  std::vector<unsigned char> f32(sizeof fl);
  std::memcpy(f32.data(), fl, sizeof fl);
  struct Case {
    const char* what;
    uint16_t format, bits;
    std::vector<unsigned char> data;
  };
  const Case cases[] = {
      {"8-bit", 1, 8, {128, 192, 64}},
      {"16-bit", 1, 16, {0, 0, 0x00, 0x40, 0x00, 0xC0}},
      {"24-bit", 1, 24, {0, 0, 0, 0, 0, 0x40, 0, 0, 0xC0}},
      {"32-bit", 1, 32, {0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0xC0}},
      {"float", 3, 32, f32},
  };
  for (const Case& c : cases) {
    SoundClip clip;
    std::string error;
    ASSERT_TRUE(DecodeWav(Wav(c.format, 1, kMixRate, c.bits, c.data), "x", clip, error)) << c.what << ": " << error;
    EXPECT_EQ(clip.frames(), 3) << c.what;
    EXPECT_EQ(clip.samples, (std::vector<float>{0, 0.5f, -0.5f, 0})) << c.what;
  }
}

TEST(WavFileTest, StereoAndOtherRatesAreResampledToTheMixersRate) {
  // 24 kHz stereo, 4 frames: left ramps up, right is constant.
  std::vector<unsigned char> data;
  for (int f = 0; f < 4; ++f)
    for (int16_t v : {static_cast<int16_t>(f * 4096), static_cast<int16_t>(-8192)}) {
      data.push_back(static_cast<unsigned char>(v & 0xFF));
      data.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
    }
  SoundClip clip;
  std::string error;
  ASSERT_TRUE(DecodeWav(Wav(1, 2, 24000, 16, data), "s", clip, error)) << error;
  EXPECT_EQ(clip.channels, 2);
  EXPECT_EQ(clip.frames(), 8);
  EXPECT_FLOAT_EQ(clip.samples[2 * 1], 0.0625f);  // halfway between 0 and 0.125
  EXPECT_FLOAT_EQ(clip.samples[2 * 2], 0.125f);
  EXPECT_FLOAT_EQ(clip.samples[2 * 5 + 1], -0.25f);
  EXPECT_NEAR(clip.seconds(), 4.0 / 24000, 1e-9);
}

TEST(WavFileTest, BrokenFilesSayWhatIsWrong) {
  struct Case {
    std::vector<unsigned char> bytes;
    const char* error;
  };
  const std::vector<unsigned char> two = {0, 0, 0, 0};
  const Case cases[] = {
      {{'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
      {Wav(1, 1, kMixRate, 16, two, /*withFmt=*/false), "no fmt chunk"},
      {Wav(2, 1, kMixRate, 4, two), "unsupported sample format 2 with 4 bits"},
      {Wav(1, 6, kMixRate, 16, two), "6 channels (1 or 2 are supported)"},
      {Wav(1, 1, 0, 16, two), "sample rate 0 is out of range"},
  };
  for (const Case& c : cases) {
    SoundClip clip;
    std::string error;
    EXPECT_FALSE(DecodeWav(c.bytes, "x", clip, error));
    EXPECT_EQ(error, c.error);
  }
  // A data chunk cut short reads the whole frames it has.
  auto cut = Wav(1, 1, kMixRate, 16, {0, 0x40, 0, 0x40});
  cut.pop_back();
  SoundClip clip;
  std::string error;
  ASSERT_TRUE(DecodeWav(cut, "x", clip, error)) << error;
  EXPECT_EQ(clip.frames(), 1);
}

}  // namespace
}  // namespace wm
