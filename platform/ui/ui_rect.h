#pragma once
// UiRect: a widget's rectangle on screen.
//
// Widgets carry their own absolute rectangle (no anchors, no layout): a
// child's rect is not relative to its parent's. Screen pixels, origin at the
// bottom-left corner, y up.

#include "platform/core/math.h"
#include "platform/scene/reflection.h"

namespace wm {

/// A screen rectangle in pixels; (x, y) is its bottom-left corner.
struct UiRect {
  static constexpr const char* kTypeName = "Rect";
  float x = 0;       ///< left edge, pixels
  float y = 0;       ///< bottom edge, pixels
  float width = 0;   ///< pixels; 0 or less holds no point
  float height = 0;  ///< pixels; 0 or less holds no point

  /// True when p lies inside or on the edge.
  constexpr bool Contains(Vector2 p) const {
    return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const UiRect&) const = default;

  static void Reflect(RecordInfo<UiRect>& r) {
    r.Field("x", &UiRect::x).Field("y", &UiRect::y).Field("width", &UiRect::width).Field("height", &UiRect::height);
  }
};

}  // namespace wm
