/*
 * Fills the global Registry with the component types of the script headers included here. A
 * registered type can be found by its name string, as the bot campaign test does with
 * Registry::Global().Find, so a new script needs both its include and a Register line.
 */
#include "scripts/register_scripts.h"

#include "scripts/LevelStartCutscene.h"
#include "scripts/CutSceneManager.h"
#include "scripts/DialogueManager.h"
#include "scripts/DoorAnimationSystem.h"
#include "scripts/EventCamera.h"
#include "scripts/GarageDoorController.h"
#include "scripts/Level2.h"
#include "scripts/Lvl3scr.h"
#include "scripts/Lvl4scr.h"
#include "scripts/Lvl6scr.h"
#include "scripts/Lvl7scr.h"
#include "scripts/MainDoor.h"
#include "scripts/SettingManager.h"
#include "scripts/changeenv.h"
#include "scripts/lvl1scr.h"
#include "platform/scene/type_of.h"

namespace wm {

void RegisterScriptsTypes() {
  auto& r = Registry::Global();
  r.Register<LevelStartCutscene>();
  r.Register<CutSceneManager>();
  r.Register<DialogueManager>();
  r.Register<DoorAnimationSystem>();
  r.Register<EventCamera>();
  r.Register<GarageDoorController>();
  r.Register<Level2>();
  r.Register<Lvl3scr>();
  r.Register<Lvl4scr>();
  r.Register<Lvl6scr>();
  r.Register<Lvl7scr>();
  r.Register<MainDoor>();
  r.Register<SettingManager>();
  r.Register<changeenv>();
  r.Register<lvl1scr>();
  (void)r;
}

}  // namespace wm
