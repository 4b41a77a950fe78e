#pragma once
// LevelKitAttack: the player's attack component of the character kit, struck
// from the HUD's attack button. When its object loads it finds the game and
// level managers by tag and tags its own object "Player" - so it belongs on the
// player only; allies and enemies keep the kit's plain KitAttack.

#include "platform/packages/character_kit_attack.h"

namespace wm {

class GameManager;
class LevelManager;

class LevelKitAttack : public KitAttack {
  WM_COMPONENT(LevelKitAttack, KitAttack)

  /// The level's game manager, found by tag when the object loads.
  Ref<GameManager> gameManager;
  /// The level manager, found by tag when the object loads; its HUD has the attack button.
  Ref<LevelManager> levelManager;

  void Awake() override;
};

}  // namespace wm
