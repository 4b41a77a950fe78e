#pragma once
// Lvl6scr: a trigger volume that ends level 6 when the player walks in - won or
// lost by the flag `go`. Every entry of the player reports again.

#include "platform/core/component.h"

namespace wm {

class Lvl6scr : public Behaviour {
  WM_COMPONENT(Lvl6scr, Behaviour)

  /// Carries the GameManager. Editor-set.
  Ref<GameObject> gamemanager;
  /// True: entering wins the level; false: entering loses it. Editor-set.
  bool go = false;

  /// Only colliders of objects tagged "Player" count.
  void OnTriggerEnter(Collider& other) override;

  static void Reflect(TypeInfo<Lvl6scr>& t);
};

}  // namespace wm
