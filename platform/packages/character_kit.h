#pragma once
// Character kit (action-RPG player, allies, enemies): the components the game
// hooks into. One header per component; include this one for all of them.

#include "platform/packages/character_kit_ai.h"
#include "platform/packages/character_kit_attack.h"
#include "platform/packages/character_kit_follow_camera.h"
#include "platform/packages/character_kit_input_controller.h"
#include "platform/packages/character_kit_status.h"
#include "platform/packages/character_kit_ui_master.h"
