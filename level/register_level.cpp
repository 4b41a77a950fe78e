/*
 * Makes the five level components known to the global registry; it has to run before a scene file
 * that uses them is loaded.
 */
#include "level/register_level.h"

#include "level/GameManager.h"

#include "level/AudioManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "level/ObjectiveManager.h"
#include "platform/scene/type_of.h"

namespace wm {

void RegisterLevelTypes() {
  auto& r = Registry::Global();
  r.Register<ObjectiveManager>();
  r.Register<LevelManager>();
  r.Register<HUD_PopupManager>();
  r.Register<AudioManager>();
  (void)r;
  r.Register<GameManager>();
}

}  // namespace wm
