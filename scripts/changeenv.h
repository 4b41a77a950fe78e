#pragma once
// changeenv: when the player or the player's vehicle enters its trigger volume,
// swaps one environment object for another half a second later.

#include <string>

#include "platform/core/component.h"

namespace wm {

class changeenv : public Behaviour {
  WM_COMPONENT(changeenv, Behaviour)

  /// Not read: the tags that count are fixed ("Player", "PlayerVehicle"). Editor-set.
  std::string tagname;
  /// Deactivated by the swap. Editor-set.
  Ref<GameObject> env1;
  /// Activated by the swap. Editor-set.
  Ref<GameObject> env2;

  /// Seconds of game time from an entry to its swap.
  static constexpr float kSwapDelaySeconds = 0.5f;

  /// Each qualifying entry schedules its own "st".
  void OnTriggerEnter(Collider& other) override;

  static void Reflect(TypeInfo<changeenv>& t);

 private:
  /// The swap: env1 off, then env2 on. Repeating it changes nothing.
  void st();
};

}  // namespace wm
