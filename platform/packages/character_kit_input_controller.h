#pragma once
// Character kit: the player's input controller. The game reaches its sprint
// switch (the kit decides from the value whether the player walks or runs) and
// its jump action.
//
// Every frame it walks the player's CharacterController by the "Horizontal"
// and "Vertical" axes (the on-screen joystick, WASD or the arrows), relative
// to where the follow camera looks, and turns the player to face its way.
// Axes at rest (within a small dead zone) move nothing at all.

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

  /// Walking speed at full stick, metres per second of game time (default 3).
  float walkSpeed = 3;
  /// Running speed at full stick while sprinting, metres per second (default 6).
  float runSpeed = 6;
  /// Axis values closer to 0 than this count as at rest (default 0.05).
  static constexpr float kDeadZone = 0.05f;

  void Update() override;

  static void Reflect(TypeInfo<KitInputController>& t) {
    t.Field("sprint", &KitInputController::sprint)
        .Field("walkSpeed", &KitInputController::walkSpeed)
        .Field("runSpeed", &KitInputController::runSpeed)
        .Method("SwitchSprint", &KitInputController::SwitchSprint)
        .Method("Jump", &KitInputController::Jump);
  }
};

}  // namespace wm
