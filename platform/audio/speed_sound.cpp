#include "platform/audio/speed_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace wm {

void SpeedSound::OnEnable() {
  last_ = transform().position();
  speed_ = 0;
}

void SpeedSound::Update() {
  const Vector3 now = transform().position();
  const float dt = engine().time.deltaTime();
  // A paused game (time scale 0.001) still moves a little each frame: speed is distance over
  // game time, so the engine note holds while paused instead of dropping to idle.
  if (dt > 0) {
    const float measured = Vector3::Distance(now, last_) / dt;
    const float k = smoothing > 0 ? 1 - std::exp(-dt / smoothing) : 1.0f;
    speed_ += (measured - speed_) * k;
  }
  last_ = now;
  AudioSource* s = source.Get();
  if (!s) return;
  const float t = fullSpeed > 0 ? std::clamp(speed_ / fullSpeed, 0.0f, 1.0f) : 1.0f;
  s->pitch = pitchAtRest + (pitchAtFull - pitchAtRest) * t;
  s->volume = volumeAtRest + (volumeAtFull - volumeAtRest) * t;
}

void SpeedSound::Reflect(TypeInfo<SpeedSound>& t) {
  t.Field("source", &SpeedSound::source)
      .Field("fullSpeed", &SpeedSound::fullSpeed)
      .Field("pitchAtRest", &SpeedSound::pitchAtRest)
      .Field("pitchAtFull", &SpeedSound::pitchAtFull)
      .Field("volumeAtRest", &SpeedSound::volumeAtRest)
      .Field("volumeAtFull", &SpeedSound::volumeAtFull)
      .Field("smoothing", &SpeedSound::smoothing);
}

}  // namespace wm
