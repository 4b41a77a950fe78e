#pragma once
// SoundClip: a clip's samples, decoded and resampled to the mixer's rate once,
// when first needed. Voices point at clips; clips are never freed while the
// sound system that loaded them lives, so a voice can never outlive its samples.

#include <cstdint>
#include <string>
#include <vector>

namespace wm {

/// Sample rate of the mixer and of every loaded clip, frames per second.
inline constexpr int kMixRate = 48000;

/// Decoded PCM at kMixRate, interleaved floats in -1..1.
struct SoundClip {
  /// Name of the clip (the asset's name).
  std::string name;
  /// 1 (mono) or 2 (stereo, left first).
  int channels = 1;
  /// frames() * channels samples, then one guard frame repeating the first frame, so the
  /// mixer can interpolate across the loop point without a branch.
  std::vector<float> samples;

  /// Frames of sound, not counting the guard frame.
  int64_t frames() const { return samples.empty() ? 0 : static_cast<int64_t>(samples.size()) / channels - 1; }
  /// Length in seconds.
  double seconds() const { return static_cast<double>(frames()) / kMixRate; }
};

/// Builds a clip from interleaved samples at `rate` frames per second: resamples to kMixRate
/// and appends the guard frame. `channels` must be 1 or 2.
SoundClip MakeSoundClip(std::string name, int channels, int rate, const std::vector<float>& interleaved);

}  // namespace wm
