#pragma once
// Registers the package stand-ins' components for scene files.

namespace wm {

/// Registers the screen fader, HUD navigation and character kit components (idempotent).
void RegisterPackageTypes();

}  // namespace wm
