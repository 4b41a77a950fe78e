#pragma once
// Vexa_EnterExitPlayer: boarding the level's vehicle from the player side.
// For now only the level manager's riding start reaches it.

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace wm {

class Vexa_EnterExitPlayer : public Behaviour {
  WM_COMPONENT(Vexa_EnterExitPlayer, Behaviour)

  /// Seats the player in `Mycar` at once (no fade, no wait): a level that starts riding.
  void startSitIn(Transform& Mycar);
};

}  // namespace wm
