#pragma once
// Character kit: the attack component of a fighter. The game reaches only its
// block flag.

#include "platform/core/component.h"

namespace wm {

class KitAttack : public Behaviour {
  WM_COMPONENT(KitAttack, Behaviour)

  /// True while the fighter blocks (default false).
  bool block = false;

  /// Raises or lowers the guard.
  virtual void SetBlock(bool value) { block = value; }

  static void Reflect(TypeInfo<KitAttack>& t) {
    t.Field("block", &KitAttack::block).Method("SetBlock", &KitAttack::SetBlock);
  }
};

}  // namespace wm
