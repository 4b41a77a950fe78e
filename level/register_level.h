#pragma once

namespace wm {
/// Registers the level/ components for scene files.
void RegisterLevelTypes();
}  // namespace wm
