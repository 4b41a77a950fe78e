/*
 * Runs the registration function of each module in turn; the fuzz targets call it once per
 * process, before they read a scene or script.
 */
#include "game/register_game.h"

#include "frontend/register_frontend.h"
#include "level/register_level.h"
#include "missions/register_missions.h"
#include "platform/register_platform.h"
#include "scripts/register_scripts.h"
#include "world/register_world.h"

namespace wm {

void RegisterAllTypes() {
  RegisterPlatformTypes();
  RegisterLevelTypes();
  RegisterMissionsTypes();
  RegisterScriptsTypes();
  RegisterFrontendTypes();
  RegisterWorldTypes();
}

}  // namespace wm
