#pragma once
// SpeedSound: a looping sound that follows how fast its object moves - an
// engine whose pitch rises with the car's speed, footsteps that are heard
// only while walking and quicken with the pace. It sets the volume and pitch
// of an audio source every frame; the source carries the clip and plays it.

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace wm {

class SpeedSound : public Behaviour {
  WM_COMPONENT(SpeedSound, Behaviour)

  /// The source it drives (editor-set; usually on the same object).
  Ref<AudioSource> source;
  /// Speed at which pitch and volume reach their "full" values, metres per second (default 10).
  float fullSpeed = 10;
  /// Pitch standing still and at full speed (defaults 1 and 1.5); in between it is interpolated.
  float pitchAtRest = 1, pitchAtFull = 1.5f;
  /// Volume standing still and at full speed (defaults 1 and 1).
  float volumeAtRest = 1, volumeAtFull = 1;
  /// How quickly the measured speed follows the real one, seconds (default 0.15): smooths out
  /// the frame-to-frame jitter of a character's steps.
  float smoothing = 0.15f;

  /// The smoothed speed, metres per second of game time.
  float speed() const { return speed_; }

  void OnEnable() override;
  void Update() override;

  static void Reflect(TypeInfo<SpeedSound>& t);

 private:
  Vector3 last_;
  float speed_ = 0;
};

}  // namespace wm
