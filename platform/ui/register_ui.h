#pragma once

namespace wm {
/// Registers the UI widget types (Canvas, Image, Text, Button, Toggle, Dropdown, DropdownItem) for scene files.
void RegisterUiTypes();
}  // namespace wm
