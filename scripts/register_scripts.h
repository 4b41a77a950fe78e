#pragma once

namespace wm {
/// Registers the scripts/ components for scene files.
void RegisterScriptsTypes();
}  // namespace wm
