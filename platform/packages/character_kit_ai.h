#pragma once
// Character kit: the AI components of non-player characters. The stand-ins only
// mark a character as the player's ally or enemy; a real kit's AI derives from
// them and does the walking and fighting.

#include "platform/core/component.h"

namespace wm {

/// Marks a character that fights beside the player.
class KitAllyAI : public Behaviour {
  WM_COMPONENT(KitAllyAI, Behaviour)
};

/// Marks a character that fights the player.
class KitEnemyAI : public Behaviour {
  WM_COMPONENT(KitEnemyAI, Behaviour)
};

}  // namespace wm
