#pragma once
// UiRect: a widget's rectangle on the reference screen, and how it follows
// the real screen's shape.
//
// Widgets carry their own absolute rectangle: a child's rect is not relative
// to its parent's. Rects are authored in reference pixels (see
// canvas_scaler.h: 1920 x 1080, origin at the bottom-left corner, y up).
//
// Anchors say which point of the canvas a rect keeps its authored distance
// to when the canvas is wider or taller than the reference screen: (0, 0)
// holds the bottom-left corner, (1, 1) the top-right one, the default
// (0.5, 0.5) the centre. When anchorMin and anchorMax differ on an axis, the
// rect stretches on it by the part of the extra room between them (a
// background with anchors (0, 0) .. (1, 1) always covers the canvas). On the
// reference screen itself, anchors change nothing.

#include "platform/core/math.h"
#include "platform/scene/reflection.h"

namespace wm {

/// A rectangle in pixels; (x, y) is its bottom-left corner.
struct UiRect {
  static constexpr const char* kTypeName = "Rect";
  float x = 0;       ///< left edge, pixels
  float y = 0;       ///< bottom edge, pixels
  float width = 0;   ///< pixels; 0 or less holds no point
  float height = 0;  ///< pixels; 0 or less holds no point
  /// Canvas point (0..1 on each axis) the left and bottom edges keep their distance to (default centre).
  Vector2 anchorMin{0.5f, 0.5f};
  /// Canvas point the right and top edges keep their distance to (default centre).
  Vector2 anchorMax{0.5f, 0.5f};

  /// True when p lies inside or on the edge.
  constexpr bool Contains(Vector2 p) const {
    return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const UiRect&) const = default;

  static void Reflect(RecordInfo<UiRect>& r) {
    r.Field("x", &UiRect::x)
        .Field("y", &UiRect::y)
        .Field("width", &UiRect::width)
        .Field("height", &UiRect::height)
        .Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax);
  }
};

}  // namespace wm
