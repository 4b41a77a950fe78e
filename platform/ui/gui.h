#pragma once
// Gui: immediate-mode GUI calls for a component's OnGUI.
//
// Index: layout groups - fixed elements - layout buttons - headless helpers.
//
// Rules:
// - Call these only from OnGUI (the frame's GUI pass); elsewhere they do
//   nothing (a Button returns false) and the engine log says so.
// - Always close each BeginVertical with an EndVertical in the same OnGUI.
//   A group left open is closed at the end of the pass and reported.
// - Rects are in GUI space: pixels, origin at the top-left, y down (unlike
//   the widgets' bottom-left rects), as GUI libraries draw.
// - They reach the current engine's GuiService (InstallUi sets it up).

#include <string>
#include <vector>

#include "platform/ui/gui_content.h"

namespace wm {

class Engine;

namespace Gui {

// ---------------------------------------------------------- layout groups
/// Opens a vertical layout group drawn with a named style ("box": a framed column; "": none).
void BeginVertical(const std::string& style = "");
/// Closes the innermost open group.
void EndVertical();

// --------------------------------------------------------- fixed elements
/// Text at a fixed rect.
void Label(const UiRect& rect, const GuiContent& content);
inline void Label(const UiRect& rect, const std::string& text) { Label(rect, GuiContent(text)); }
/// A framed box with a caption at a fixed rect.
void Box(const UiRect& rect, const GuiContent& content);
inline void Box(const UiRect& rect, const std::string& text) { Box(rect, GuiContent(text)); }

// --------------------------------------------------------- layout buttons
/// A button placed by the current layout; true in the pass of the frame in which it was pressed.
bool Button(const GuiContent& content);
inline bool Button(const std::string& caption) { return Button(GuiContent(caption)); }

}  // namespace Gui

// ------------------------------------------------------- headless helpers
/// Presses the GUI button with this caption in the engine's next GUI pass (recording backend only).
/// False when the engine draws with another backend.
bool PressGuiButton(Engine& engine, const std::string& caption);
/// Elements drawn in the engine's last finished GUI pass (empty with another backend).
const std::vector<GuiItem>& RecordedGui(Engine& engine);

}  // namespace wm
