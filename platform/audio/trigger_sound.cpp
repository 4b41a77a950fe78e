/*
 * Filters trigger entries by tag and plays the clip as a one-shot; with no source to play through,
 * an entry does nothing.
 */
#include "platform/audio/trigger_sound.h"

#include "platform/physics/collider.h"

namespace wm {

void TriggerSound::OnTriggerEnter(Collider& other) {
  if (!tagName.empty() && !other.CompareTag(tagName)) return;
  if (AudioSource* s = source.Get()) s->PlayOneShot(clip);
}

void TriggerSound::Reflect(TypeInfo<TriggerSound>& t) {
  t.Field("source", &TriggerSound::source).Field("clip", &TriggerSound::clip).Field("tagName", &TriggerSound::tagName);
}

}  // namespace wm
