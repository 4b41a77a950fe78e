#pragma once
// GuiBackend: what draws immediate-mode GUI calls. A window implements it on
// a real GUI library; headless runs use the GuiRecorder.
//
// The GUI service calls a backend only in a pass (BeginPass .. EndPass) and
// keeps groups balanced: every BeginVertical it forwards gets its EndVertical
// by the end of the pass, even when a component's OnGUI forgot it or threw.

#include <string>

#include "platform/ui/gui_content.h"

namespace wm {

class GuiBackend {
 public:
  virtual ~GuiBackend() = default;
  /// The frame's GUI pass begins / ends.
  virtual void BeginPass() = 0;
  virtual void EndPass() = 0;
  /// A vertical layout group drawn with a named style ("" for none, "box" for a framed column).
  virtual void BeginVertical(const std::string& style) = 0;
  virtual void EndVertical() = 0;
  /// Fixed-position elements; rects in GUI space (pixels, origin top-left, y down).
  virtual void Label(const UiRect& rect, const GuiContent& content) = 0;
  virtual void Box(const UiRect& rect, const GuiContent& content) = 0;
  /// A button placed by the current layout; true in the pass in which it was pressed.
  virtual bool Button(const GuiContent& content) = 0;
};

}  // namespace wm
