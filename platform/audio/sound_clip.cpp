#include "platform/audio/sound_clip.h"

#include <algorithm>
#include <cmath>

namespace wm {

namespace {

// Linear resampling: clips are short effects and loops made for this game; their
// content sits well below the Nyquist limit of either rate, so a polyphase filter
// would buy nothing audible. A loop's last frame blends into its first.
std::vector<float> Resample(const std::vector<float>& in, int channels, int rate) {
  const int64_t inFrames = static_cast<int64_t>(in.size()) / channels;
  if (rate == kMixRate || inFrames == 0) return in;
  const int64_t outFrames = std::max<int64_t>(1, std::llround(static_cast<double>(inFrames) * kMixRate / rate));
  std::vector<float> out(static_cast<size_t>(outFrames * channels));
  const double step = static_cast<double>(rate) / kMixRate;
  for (int64_t f = 0; f < outFrames; ++f) {
    const double pos = f * step;
    const int64_t i = static_cast<int64_t>(pos);
    const float frac = static_cast<float>(pos - static_cast<double>(i));
    const int64_t j = (i + 1) % inFrames;
    for (int c = 0; c < channels; ++c) {
      const float a = in[static_cast<size_t>(i * channels + c)];
      const float b = in[static_cast<size_t>(j * channels + c)];
      out[static_cast<size_t>(f * channels + c)] = a + (b - a) * frac;
    }
  }
  return out;
}

}  // namespace

SoundClip MakeSoundClip(std::string name, int channels, int rate, const std::vector<float>& interleaved) {
  SoundClip clip;
  clip.name = std::move(name);
  clip.channels = channels;
  clip.samples = Resample(interleaved, channels, rate);
  if (clip.samples.empty()) return clip;  // an empty clip stays empty: frames() is 0
  for (int c = 0; c < channels; ++c) clip.samples.push_back(clip.samples[static_cast<size_t>(c)]);
  return clip;
}

}  // namespace wm
