#pragma once

namespace wm {
/// Registers the missions/ components for scene files.
void RegisterMissionsTypes();
}  // namespace wm
