#pragma once
// Lvl4scr: level 4 is won by waiting - the flag animates at start and the level
// is reported won 5.5 seconds later, whatever the player does.

#include "platform/core/component.h"

namespace wm {

class Lvl4scr : public Behaviour {
  WM_COMPONENT(Lvl4scr, Behaviour)

  /// Carries the GameManager. Editor-set.
  Ref<GameObject> gamemanager;
  /// Carries the flag's animator, disabled in the scene. Editor-set.
  Ref<GameObject> flaganimator;

  /// Seconds of game time from start to the win.
  static constexpr float kWinDelaySeconds = 5.5f;

  /// Enables the flag's animator, then schedules "win" once after kWinDelaySeconds.
  void Start() override;
  /// Reports the level won (the game manager's onSuccess).
  void win();

  static void Reflect(TypeInfo<Lvl4scr>& t);
};

}  // namespace wm
