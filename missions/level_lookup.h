#pragma once
// How the mission components find the level manager: the LevelManager
// component on the first active object with a given tag.

#include <string>

namespace wm {

class LevelManager;

/// The LevelManager on the first active object tagged `tag`; null when there is none.
LevelManager* LevelManagerOnTagged(const std::string& tag);

}  // namespace wm
