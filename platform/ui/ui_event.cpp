/*
 * Stores run-time listeners and runs an event: scene bindings first, then listeners, each from a
 * copy so that callbacks may change the originals.
 */
#include "platform/ui/ui_event.h"

#include "platform/core/engine.h"

namespace wm {

void UiEvent::AddListener(std::function<void()> fn, const Object* owner) {
  AddValueListener([fn = std::move(fn)](const Arg&) { fn(); }, owner);
}

void UiEvent::AddValueListener(std::function<void(const Arg&)> fn, const Object* owner) {
  // Keeps the owner's id, not its pointer, so removal can be detected later; `owned` tells a
  // listener without an owner from one whose owner is gone.
  listeners_.push_back({std::move(fn), owner ? owner->id() : ObjectId{}, owner != nullptr});
}

void UiEvent::Invoke(const Arg& value) {
  Engine& e = Engine::Current();
  // Copy first: a call may add listeners or load a scene.
  auto calls = persistentCalls;
  for (auto& c : calls) {
    Component* target = c.target.Get();
    if (!target || !c.method) continue;
    const MethodInfo* m = c.method;
    e.CallHook(*target, m->name.c_str(), [&] { m->call(*target, c.hasArg ? c.arg : value); });
  }
  // Copied after the bindings ran, so listeners they add take part now, while those added by a
  // listener wait for the next Invoke.
  auto listeners = listeners_;
  for (auto& l : listeners) {
    if (l.owned && !e.objects.Get(l.owner)) continue;
    // A listener that throws a std::exception is logged and the rest still run.
    try {
      l.fn(value);
    } catch (const std::exception& ex) {
      e.log.Error(std::string("UI listener failed: ") + ex.what());
    }
  }
}

}  // namespace wm
