#pragma once
// MainDoor: a trigger volume that opens a door for any collider - the animator's
// integer "MainDoor" takes `value` on every entry - and closes it (0) three
// seconds after every exit, even if something has come back in meanwhile.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/sched/sequence.h"

namespace wm {

class Animator;

class MainDoor : public Behaviour {
  WM_COMPONENT(MainDoor, Behaviour)

 private:
  /// The animator of this object or of its nearest ancestor that has one, taken at start.
  Ref<Animator> MainDoorAnim;

 public:
  /// Written to "MainDoor" on every entry (default 0: the door does not open). Editor-set.
  int32_t value = 0;

  /// Animator parameter of the door: `value` open, 0 closed.
  static constexpr const char* kDoorParameter = "MainDoor";
  /// Seconds of game time from an exit to its close.
  static constexpr float kCloseDelaySeconds = 3;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  /// Starts its own Close; a later entry cancels none.
  void OnTriggerExit(Collider& other) override;

  static void Reflect(TypeInfo<MainDoor>& t);

 private:
  Sequence Close();
};

}  // namespace wm
