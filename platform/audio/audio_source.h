#pragma once
// AudioSource: plays clips from one object. Its main clip (Play/Stop) is one
// voice; one-shots overlay it and each other, never stopping or replacing
// anything. Every play goes to the engine's AudioLog.
//
// Sound runs in real (unscaled) time, so pausing the game by time scale does
// not cut it short. With a SoundSystem installed the plays are heard too: the
// source sends them to the mixer and, after each frame's LateUpdate, its
// volume, pitch, mute and position when they changed; disabling the source or
// deactivating or removing its object stops its voices. A clip of unknown length (0) plays until stopped on the main
// voice and is not counted among the one-shots still sounding.
// A disabled source, or one on an inactive object, plays nothing (a warning line).

#include <vector>

#include "platform/audio/mixer.h"
#include "platform/core/component.h"
#include "platform/scene/assets.h"

namespace wm {

class AudioSource : public Behaviour {
  WM_COMPONENT(AudioSource, Behaviour)

  /// Clip of the main voice (scene-set; may be unset).
  Ref<AudioClip> clip;
  /// Loudness 0..1 (default 1); one-shots scale it.
  float volume = 1;
  /// Playback speed (default 1; heard within 0.05..4). Changes apply to voices already playing.
  float pitch = 1;
  /// Main voice repeats until stopped (default false).
  bool loop = false;
  /// Main voice starts when the source is enabled (default true).
  bool playOnAwake = true;
  /// Silenced (default false): voices go on, unheard; plays are still recorded.
  bool mute = false;
  /// 0 = flat 2D, 1 = fully positional (default 0): attenuated and panned from the listener.
  float spatialBlend = 0;
  /// Full volume within this distance, metres (default 1); half at twice it, a quarter at 4x.
  float minDistance = 1;
  /// The attenuation stops growing past this distance, metres (default 500).
  float maxDistance = 500;

  /// Starts `clip` on the main voice from the beginning; nothing when unset.
  void Play();
  /// Stops the main voice and every one-shot.
  void Stop();
  /// True while the main voice plays.
  bool isPlaying() const;
  /// Plays `oneShot` once over whatever already plays. A null clip is an error line.
  void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1);
  /// One-shots of known length still sounding.
  int oneShotsPlaying() const;

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

  static void Reflect(TypeInfo<AudioSource>& t);

 private:
  bool CanPlay(const char* call);
  void Log(const AudioClip& played, bool oneShot, float volumeScale);
  void SendPlay(const AudioClip& played, bool oneShot, float volumeScale);
  VoiceParams Params() const;

  bool playing_ = false;
  double playStarted_ = 0;
  std::vector<double> oneShotEnds_;  // unscaled end times
  bool sounding_ = false;            // sent a play to the sound system since the last stop
  VoiceParams sent_;                 // parameters the voices have now
};

}  // namespace wm
