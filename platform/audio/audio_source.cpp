#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_log.h"
#include "platform/core/engine.h"

namespace wm {

bool AudioSource::CanPlay(const char* call) {
  if (isActiveAndEnabled()) return true;
  engine().log.Warning(gameObject().name + " (AudioSource." + call + "): can not play a disabled audio source");
  return false;
}

void AudioSource::Log(const AudioClip& played, bool oneShot, float volumeScale) {
  const Time& t = engine().time;
  engine().Service<AudioLog>().Record(
      AudioPlay{played.name, t.time(), t.unscaledTime(), t.frameCount(), gameObject().name, oneShot, volume * volumeScale});
}

void AudioSource::Play() {
  AudioClip* c = clip.Get();
  if (!c || !CanPlay("Play")) return;
  playing_ = true;
  playStarted_ = engine().time.unscaledTime();
  Log(*c, false, 1);
}

void AudioSource::Stop() {
  playing_ = false;
  oneShotEnds_.clear();
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  const AudioClip* c = clip.Get();
  if (!c) return false;  // the clip was removed under it
  if (loop || c->length <= 0) return true;
  return engine().time.unscaledTime() - playStarted_ < c->length;
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
  AudioClip* c = oneShot.Get();
  if (!c) {
    engine().log.Error(gameObject().name + " (AudioSource.PlayOneShot): called without a clip");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  const double now = engine().time.unscaledTime();
  std::erase_if(oneShotEnds_, [now](double end) { return end <= now; });
  if (c->length > 0) oneShotEnds_.push_back(now + c->length);
  Log(*c, true, volumeScale);
}

int AudioSource::oneShotsPlaying() const {
  const double now = engine().time.unscaledTime();
  return static_cast<int>(std::count_if(oneShotEnds_.begin(), oneShotEnds_.end(), [now](double end) { return end > now; }));
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Reflect(TypeInfo<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

}  // namespace wm
