#pragma once
// LevelKitStatus: the character kit's status component, reporting deaths to the
// level. The player's death (after closing the kit's windows) and an ally's
// death fail the level; an enemy's death reports its own tag as a finished
// objective. Every character of a level carries this in place of KitStatus.

#include "platform/packages/character_kit_status.h"

namespace wm {

class LevelKitStatus : public KitStatus {
  WM_COMPONENT(LevelKitStatus, KitStatus)

  /// The death message, the report to the level manager, then the death body.
  void Die() override;
};

}  // namespace wm
