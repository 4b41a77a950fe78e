#pragma once
// Character kit: the player's input controller. The game reaches its sprint
// switch (the kit decides from the value whether the player walks or runs) and
// its jump action.

#include <cstdint>

#include "platform/core/component.h"

namespace wm {

class KitInputController : public Behaviour {
  WM_COMPONENT(KitInputController, Behaviour)

  /// Whether the player runs (default false: walks).
  bool sprint = false;

  /// The sprint switch: the walk-mode toggle hands it its on-state.
  virtual void SwitchSprint(bool value) {
    sprint = value;
    ++sprintSwitches;
  }
  /// How many times the switch was used (read by tests and traces).
  int32_t sprintSwitches = 0;

  /// True while a jump runs (default false); whoever starts a jump clears it when it lands.
  bool jumping = false;
  /// Jumps started so far (read by tests and traces).
  int32_t jumps = 0;
  /// Starts a jump: sets `jumping`.
  virtual void Jump() {
    jumping = true;
    ++jumps;
  }

  static void Reflect(TypeInfo<KitInputController>& t) {
    t.Field("sprint", &KitInputController::sprint)
        .Method("SwitchSprint", &KitInputController::SwitchSprint)
        .Method("Jump", &KitInputController::Jump);
  }
};

}  // namespace wm
