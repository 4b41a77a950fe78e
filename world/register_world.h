#pragma once

namespace wm {
/// Registers the world/ components for scene files.
void RegisterWorldTypes();
}  // namespace wm
