#pragma once
// AudioManager: the level's sound-effect player. One clip per named cue, all
// played as overlapping one-shots through one source; callers name the cue by
// passing the clip field.

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/scene/assets.h"

namespace wm {

class AudioManager : public Behaviour {
  WM_COMPONENT(AudioManager, Behaviour)

  /// Source every cue plays through. Editor-set.
  Ref<AudioSource> SoundManagerSource;
  /// Background-music source; set up by the scene, unused by code. Editor-set.
  Ref<AudioSource> MusicManagerSource;
  /// Button press.
  Ref<AudioClip> Click;
  /// Last objective completed.
  Ref<AudioClip> Win;
  /// Level failed.
  Ref<AudioClip> Lose;
  /// Pause popup opens.
  Ref<AudioClip> popUpSound;
  /// An objective other than the last completed.
  Ref<AudioClip> TaskSound;
  /// Correct press in the dance mini-game.
  Ref<AudioClip> correct;
  /// Wrong or missed press in the dance mini-game.
  Ref<AudioClip> wrong;

  /// Plays `ac` once over whatever the source plays; an unset clip plays nothing.
  void PlaySound(const Ref<AudioClip>& ac);

  static void Reflect(TypeInfo<AudioManager>& t);
};

}  // namespace wm
