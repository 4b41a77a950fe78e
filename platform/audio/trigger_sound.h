#pragma once
// TriggerSound: plays a clip once when something tagged `tagName` enters the
// object's trigger volume - the creak of a door that opens as you reach it.

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace wm {

class TriggerSound : public Behaviour {
  WM_COMPONENT(TriggerSound, Behaviour)

  /// The source it plays through (editor-set).
  Ref<AudioSource> source;
  /// The clip played, as a one-shot (editor-set).
  Ref<AudioClip> clip;
  /// Tag of the colliders that set it off; empty: any collider (default "Player").
  std::string tagName = "Player";

  void OnTriggerEnter(Collider& other) override;

  static void Reflect(TypeInfo<TriggerSound>& t);
};

}  // namespace wm
