#pragma once

namespace wm {
/// Registers the frontend/ components for scene files.
void RegisterFrontendTypes();
}  // namespace wm
