#include "platform/audio/audio_listener.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"

namespace wm {

namespace {
// Per engine: the enabled listeners, latest last. Cameras switch by activating their objects,
// so a listener on each camera object hears from the camera the player sees through.
struct EnabledListeners {
  std::vector<Ref<AudioListener>> stack;
};
}  // namespace

AudioListener* AudioListener::Current(Engine& engine) {
  auto* s = engine.FindService<EnabledListeners>();
  if (!s) return nullptr;
  std::erase_if(s->stack, [](const Ref<AudioListener>& r) { return !r; });  // removed without OnDisable
  return s->stack.empty() ? nullptr : s->stack.back().Get();
}

void AudioListener::OnEnable() {
  auto& s = engine().Service<EnabledListeners>();
  std::erase(s.stack, Ref<AudioListener>(this));
  s.stack.push_back(this);
}

void AudioListener::OnDisable() { std::erase(engine().Service<EnabledListeners>().stack, Ref<AudioListener>(this)); }

}  // namespace wm
