#pragma once
// Character kit: the attack component of a fighter. The game reaches its block
// flag and its attack action.

#include <cstdint>

#include "platform/core/component.h"

namespace wm {

class KitAttack : public Behaviour {
  WM_COMPONENT(KitAttack, Behaviour)

  /// True while the fighter blocks (default false).
  bool block = false;

  /// Health one blow takes, points (default 25).
  float damage = 25;
  /// Reach of a blow, metres from this object (default 2).
  float range = 2;
  /// Blows struck so far (read by tests and traces).
  int32_t attacks = 0;

  /// Raises or lowers the guard.
  virtual void SetBlock(bool value) { block = value; }
  /// Strikes one blow: `damage` to the nearest living opponent within `range`, if any.
  /// Characters with the kit's enemy AI fight everyone else; everyone else fights them.
  virtual void Attack();

  static void Reflect(TypeInfo<KitAttack>& t) {
    t.Field("block", &KitAttack::block)
        .Field("damage", &KitAttack::damage)
        .Field("range", &KitAttack::range)
        .Method("SetBlock", &KitAttack::SetBlock)
        .Method("Attack", &KitAttack::Attack);
  }
};

}  // namespace wm
