/*
 * Plays one-shot sound cues through a single source and exposes the sources and clips to scene
 * files. A scene may leave a cue empty: PlaySound returns on an unset clip before it touches the
 * source.
 */
#include "level/AudioManager.h"

#include "platform/scene/type_of.h"

namespace wm {

void AudioManager::PlaySound(const Ref<AudioClip>& ac) {
  if (!ac) return;
  SoundManagerSource->PlayOneShot(ac);
}

void AudioManager::Reflect(TypeInfo<AudioManager>& t) {
  t.Field("SoundManagerSource", &AudioManager::SoundManagerSource)
      .Field("MusicManagerSource", &AudioManager::MusicManagerSource)
      .Field("Click", &AudioManager::Click)
      .Field("Win", &AudioManager::Win)
      .Field("Lose", &AudioManager::Lose)
      .Field("popUpSound", &AudioManager::popUpSound)
      .Field("TaskSound", &AudioManager::TaskSound)
      .Field("correct", &AudioManager::correct)
      .Field("wrong", &AudioManager::wrong);
}

}  // namespace wm
