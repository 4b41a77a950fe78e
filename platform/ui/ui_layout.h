#pragma once
// UiLayout: every widget on screen this moment, where it is and in which
// order it draws.
//
// One walk of the loaded scenes places each enabled Graphic and Selectable
// of an active object (not under a disabled canvas) on the screen through
// the canvas scaler. Elements are in draw order: canvases by sortingOrder
// (the nearest canvas on the object or above it; none counts as 0), ties in
// scene order (depth-first, components in order). The pointer raycast picks
// the last element under the point, so a click presses exactly what is
// drawn on top there, at any screen size.

#include <vector>

#include "platform/core/object.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/selectable.h"

namespace wm {

class Engine;
class Behaviour;

/// One placed widget.
struct UiElement {
  Behaviour* widget = nullptr;  ///< a Graphic (Image, Text) or a Selectable
  UiRect rect;                  ///< on screen: pixels, origin bottom-left
  int32_t sortingOrder = 0;     ///< of its nearest canvas
  bool raycastTarget = false;   ///< takes pointer clicks (graphics with raycastTarget, every selectable)
  Color32 tint;                 ///< state tint when it is a selectable's target graphic, else white
};

/// The widgets of one moment, in draw order.
struct UiLayout {
  CanvasFrame canvas;
  std::vector<UiElement> elements;
};

/// Where the pointer is, for the state tints (Highlighted under it, Pressed while held on it).
struct UiPointerState {
  ObjectId hovered;  ///< the selectable under the mouse, if any
  ObjectId pressed;  ///< the selectable a finger or button holds, if any
};

/// Lays out the engine's UI for its Screen size; `out`'s storage is reused.
void LayoutUi(Engine& engine, UiLayout& out);

/// The topmost raycast target under a screen point (pixels, origin bottom-left), or null.
const UiElement* TopmostAt(const UiLayout& layout, Vector2 screenPos);

/// The state a selectable shows now.
SelectionState StateOf(const Selectable& s, const UiPointerState& pointer);

}  // namespace wm
