#pragma once
// Mixer: sums the playing voices into interleaved stereo at kMixRate.
//
// A pure function of its voices, its listener and its master volume: Mix(n)
// advances every voice by exactly n frames (times its pitch) and touches
// nothing else, so tests run it on buffers and the device calls it from its
// callback. It never allocates after construction and takes no locks; commands
// reach it through SoundCommandQueue on the thread that mixes.
//
// Rules:
// - Voices belong to a source (an id). A source has at most one main voice
//   (Play replaces it) and any number of one-shots on top; Stop(source) ends all.
// - Time is the sample clock alone: game time and its time scale never reach here.
// - Volume changes ramp over one Mix block and stops fade out over ~5 ms, so
//   neither clicks. Starts are immediate (clips carry their own attack).
// - The sum goes through a soft clipper: linear up to kSoftKnee, then bending
//   smoothly toward 1, never wrapping around.

#include <array>
#include <cstdint>

#include "platform/audio/sound_clip.h"
#include "platform/core/math.h"

namespace wm {

/// Where a voice sounds from and how loud: what the game sets on its source each frame.
struct VoiceParams {
  float volume = 1;         ///< 0..1, times the one-shot's scale
  float pitch = 1;          ///< playback speed, clamped to kMinPitch..kMaxPitch
  bool mute = false;        ///< silent but still advancing
  float spatialBlend = 0;   ///< 0 = flat 2D, 1 = fully positional
  Vector3 position;         ///< world position of the source, metres
  float minDistance = 1;    ///< full volume inside this distance, metres
  float maxDistance = 500;  ///< attenuation stops growing past this distance, metres
  bool operator==(const VoiceParams&) const = default;
};

/// The ears: position and orientation of the listener.
struct ListenerPose {
  Vector3 position;
  Vector3 right = Vector3::right();  ///< unit vector to the listener's right
  bool operator==(const ListenerPose&) const = default;
};

/// Left and right gains of a voice after distance and pan.
struct StereoGain {
  float left = 1, right = 1;
};

class Mixer {
 public:
  /// Voices that can sound at once; a new voice beyond this takes the place of the oldest one-shot.
  static constexpr int kMaxVoices = 64;
  /// Frames over which a stopped voice fades out (5 ms).
  static constexpr int kFadeFrames = kMixRate / 200;
  /// Below this level the output is the plain sum.
  static constexpr float kSoftKnee = 0.8f;
  static constexpr float kMinPitch = 0.05f, kMaxPitch = 4.0f;

  /// Starts a voice of `clip` for `source`. A main voice (oneShot false) replaces the source's
  /// previous main voice; a one-shot overlays everything. `loop` repeats the clip until stopped.
  void Play(uint64_t source, const SoundClip* clip, bool oneShot, bool loop, float volumeScale, const VoiceParams& p);
  /// Fades out every voice of the source.
  void Stop(uint64_t source);
  /// New parameters for every voice of the source (ramped over the next block).
  void SetParams(uint64_t source, const VoiceParams& p);
  void SetListener(const ListenerPose& pose) { listener_ = pose; }
  /// Gain applied to the sum before the soft clipper (0..1; 0 silences everything).
  void SetMasterVolume(float volume);

  /// Writes `frames` stereo frames (2 * frames floats) and advances every voice.
  void Mix(float* stereo, int frames);

  /// Voices still sounding (fading ones included).
  int activeVoices() const;
  float masterVolume() const { return master_; }

  /// Distance attenuation: 1 inside minDistance, then minDistance / d (halving with each
  /// doubling of distance), held at its value from maxDistance on.
  static float DistanceGain(float distance, float minDistance, float maxDistance);
  /// The gains a voice with these parameters gets from this listener (volume and mute included).
  static StereoGain Gains(const VoiceParams& p, float volumeScale, const ListenerPose& listener);
  /// The soft clipper applied to every output sample.
  static float SoftClip(float x);

 private:
  struct Voice {
    const SoundClip* clip = nullptr;
    uint64_t source = 0;
    uint64_t serial = 0;  // start order, for stealing the oldest
    double cursor = 0;    // frames into the clip
    float volumeScale = 1;
    VoiceParams params;
    StereoGain gain;  // gains reached at the end of the last block
    bool active = false;
    bool main = false;
    bool loop = false;
    int fadeLeft = 0;  // > 0: stopping, frames of fade left
  };

  Voice* FreeVoice();
  void MixVoice(Voice& v, float* out, int frames);

  std::array<Voice, kMaxVoices> voices_{};
  ListenerPose listener_;
  float master_ = 1;
  float appliedMaster_ = 1;  // where the last block's master ramp ended
  uint64_t serial_ = 0;
};

}  // namespace wm
