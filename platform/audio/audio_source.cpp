/*
 * Play and PlayOneShot follow one path: CanPlay checks the source, Log records the play, and
 * SendPlay hands it to the sound system if there is one. From then on LateUpdate forwards changed
 * parameters until Stop ends the voices. What isPlaying and oneShotsPlaying answer comes from
 * unscaled time and clip lengths, not from the mixer, so it holds without a sound system too.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_log.h"
#include "platform/audio/sound_system.h"
#include "platform/core/engine.h"

namespace wm {

bool AudioSource::CanPlay(const char* call) {
  if (isActiveAndEnabled()) return true;
  engine().log.Warning(gameObject().name + " (AudioSource." + call + "): can not play a disabled audio source");
  return false;
}

// The recorded volume leaves mute out: volume 0.5 with a scale of 0.5 is logged as 0.25 even on a
// muted source.
void AudioSource::Log(const AudioClip& played, bool oneShot, float volumeScale) {
  const Time& t = engine().time;
  engine().Service<AudioLog>().Record(AudioPlay{played.name, t.time(), t.unscaledTime(), t.frameCount(),
                                                gameObject().name, oneShot, volume * volumeScale});
}

namespace {
// A source's voices are known to the mixer by its object id.
uint64_t VoiceKey(const Object& o) { return (uint64_t{o.id().index} << 32) | o.id().generation; }
}  // namespace

VoiceParams AudioSource::Params() const {
  return VoiceParams{volume, pitch, mute, spatialBlend, transform().position(), minDistance, maxDistance};
}

void AudioSource::SendPlay(const AudioClip& played, bool oneShot, float volumeScale) {
  SoundSystem* sound = FindSound(engine());
  if (!sound) return;
  if (spatialBlend > 0) sound->FollowListener(engine());
  sent_ = Params();
  sounding_ = true;
  // One-shots are sent as not looping even when `loop` is set, since that flag belongs to the main
  // voice.
  sound->Play(VoiceKey(*this), played.name, oneShot, !oneShot && loop, volumeScale, sent_, engine().log);
}

void AudioSource::LateUpdate() {
  if (!sounding_) return;
  SoundSystem* sound = FindSound(engine());
  if (!sound) return;
  // Runs before the unchanged check below, so a source standing still is still heard from a moving
  // listener.
  if (spatialBlend > 0) sound->FollowListener(engine());
  const VoiceParams p = Params();
  if (p == sent_) return;
  sent_ = p;
  sound->SetParams(VoiceKey(*this), p);
}

void AudioSource::Play() {
  AudioClip* c = clip.Get();
  if (!c || !CanPlay("Play")) return;
  playing_ = true;
  playStarted_ = engine().time.unscaledTime();
  Log(*c, false, 1);
  SendPlay(*c, false, 1);
}

void AudioSource::Stop() {
  playing_ = false;
  // Cleared before the sounding_ test, so the one-shot count also drops to 0 when nothing was ever
  // sent to a sound system.
  oneShotEnds_.clear();
  if (!sounding_) return;
  sounding_ = false;
  if (SoundSystem* sound = FindSound(engine())) sound->Stop(VoiceKey(*this));
}

// playing_ stays true after a clip runs out, so the end is worked out here: a 2 s clip started at
// 10 s plays at 11.9 s but not at 12 s.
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
  // Ended one-shots are dropped on each new one, which keeps the list from growing with every
  // play.
  std::erase_if(oneShotEnds_, [now](double end) { return end <= now; });
  if (c->length > 0) oneShotEnds_.push_back(now + c->length);
  Log(*c, true, volumeScale);
  SendPlay(*c, true, volumeScale);
}

int AudioSource::oneShotsPlaying() const {
  const double now = engine().time.unscaledTime();
  return static_cast<int>(
      std::count_if(oneShotEnds_.begin(), oneShotEnds_.end(), [now](double end) { return end > now; }));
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
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

}  // namespace wm
