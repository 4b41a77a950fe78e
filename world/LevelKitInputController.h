#pragma once
// LevelKitInputController: the character kit's input controller with its jump
// on the HUD's jump button. A press starts a jump; the jumping flag clears
// 1 second later.

#include "platform/packages/character_kit_input_controller.h"

namespace wm {

class LevelManager;

class LevelKitInputController : public KitInputController {
  WM_COMPONENT(LevelKitInputController, KitInputController)

  /// Seconds a jump keeps the jumping flag set.
  static constexpr float kJumpSeconds = 1;

  /// The level manager, found by tag at start; its HUD has the jump button.
  Ref<LevelManager> levelManager;

  void Start() override;
  /// The jump button: starts a jump and clears the flag kJumpSeconds later.
  void JumpUp();
  /// Clears the jumping flag (a delayed call of JumpUp).
  void EndJump() { jumping = false; }

  static void Reflect(TypeInfo<LevelKitInputController>& t);
};

}  // namespace wm
