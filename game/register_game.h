#pragma once

namespace wm {
/// Registers every engine and game component type for scene files. Safe to call again.
void RegisterAllTypes();
}  // namespace wm
