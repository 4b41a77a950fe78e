#pragma once
// Sound on buffers: tones made in memory and the measures the sound tests take.

#include <cmath>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace wm::testing {

/// A sine of `hz` at amplitude `amp`, `seconds` long, sampled at `rate`.
inline SoundClip Tone(const char* name, double hz, double seconds, float amp = 0.5f, int rate = kMixRate) {
  std::vector<float> s(static_cast<size_t>(std::lround(seconds * rate)));
  for (size_t i = 0; i < s.size(); ++i) s[i] = amp * static_cast<float>(std::sin(2 * M_PI * hz * i / rate));
  return MakeSoundClip(name, 1, rate, s);
}

/// Left or right channel (0, 1) of interleaved stereo frames [from, to).
inline std::vector<float> Channel(const std::vector<float>& stereo, int ch, size_t from = 0, size_t to = SIZE_MAX) {
  std::vector<float> out;
  for (size_t f = from; f < std::min(to, stereo.size() / 2); ++f) out.push_back(stereo[2 * f + ch]);
  return out;
}

inline float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}

inline float Rms(const std::vector<float>& s) {
  double e = 0;
  for (float x : s) e += double(x) * x;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(e / s.size()));
}

/// Largest step between neighbouring samples: a click shows as a step far above the signal's slope.
inline float LargestStep(const std::vector<float>& s) {
  float m = 0;
  for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
  return m;
}

}  // namespace wm::testing
