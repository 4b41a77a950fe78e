#pragma once
// Canvas: the root of a group of widgets.
//
// A disabled canvas hides every widget under it, nested canvases included:
// nothing below it is drawn or takes a click. Among canvases, a higher
// sortingOrder draws on top; equal orders fall back to scene order.

#include "platform/core/game_object.h"

namespace wm {

/// A screen layer; its `enabled` flag shows or hides everything under it.
class Canvas : public Behaviour {
  WM_COMPONENT(Canvas, Behaviour)
  /// Draw order among canvases; higher is on top (default 0).
  int32_t sortingOrder = 0;

  static void Reflect(TypeInfo<Canvas>& t) { t.Field("sortingOrder", &Canvas::sortingOrder); }
};

}  // namespace wm
