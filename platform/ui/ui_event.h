#pragma once
// UiEvent: what a button click, a toggle change or a dropdown choice calls.
//
// First the scene's bindings run (operations by name, in the order the scene
// lists them), then the listeners added at run time. A binding whose target or
// a listener whose owner has been removed is skipped.

#include <functional>
#include <vector>

#include "platform/scene/reflection.h"

namespace wm {

class UiEvent {
 public:
  /// Scene bindings, set by the scene loader.
  std::vector<PersistentCall> persistentCalls;

  /// Adds a run-time listener. With an owner, the listener is skipped once the owner is gone.
  void AddListener(std::function<void()> fn, const Object* owner = nullptr);
  /// Adds a listener that receives the event's value (toggle state, dropdown index).
  void AddValueListener(std::function<void(const Arg&)> fn, const Object* owner = nullptr);
  /// Removes every run-time listener (scene bindings stay).
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  /// Runs the bindings, then the listeners. `value` goes to bindings without a fixed argument.
  void Invoke(const Arg& value = {});

  UiEvent() = default;
  UiEvent(const UiEvent& o) : persistentCalls(o.persistentCalls) {}  // listeners belong to their object
  UiEvent& operator=(const UiEvent& o) {
    persistentCalls = o.persistentCalls;
    return *this;
  }

 private:
  struct Listener {
    std::function<void(const Arg&)> fn;
    ObjectId owner;
    bool owned = false;
  };
  std::vector<Listener> listeners_;
};

}  // namespace wm
