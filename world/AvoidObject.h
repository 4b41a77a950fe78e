#pragma once
// AvoidObject: a place or thing the player must not touch. The player on foot
// (a collider tagged "Player") entering its trigger fails the level, once per
// entry; anything else, the player's vehicle included, is ignored.

#include "platform/core/component.h"

namespace wm {

class AvoidObject : public Behaviour {
  WM_COMPONENT(AvoidObject, Behaviour)

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace wm
