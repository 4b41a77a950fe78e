#include "platform/audio/audio_listener.h"

#include "platform/core/engine.h"

namespace wm {

namespace {
// Per engine: which listener is enabled. A Ref reads null once that listener is removed.
struct ListenerSlot {
  Ref<AudioListener> current;
};
}  // namespace

AudioListener* AudioListener::Current(Engine& engine) {
  auto* slot = engine.FindService<ListenerSlot>();
  return slot ? slot->current.Get() : nullptr;
}

void AudioListener::OnEnable() { engine().Service<ListenerSlot>().current = this; }

void AudioListener::OnDisable() {
  auto& slot = engine().Service<ListenerSlot>();
  if (slot.current.Get() == this) slot.current = nullptr;
}

}  // namespace wm
