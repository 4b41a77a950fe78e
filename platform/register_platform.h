#pragma once

namespace wm {
/// Registers every engine component type (widgets, physics, animation, audio, packages).
void RegisterPlatformTypes();
}  // namespace wm
