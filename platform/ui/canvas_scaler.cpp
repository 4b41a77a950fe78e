#include "platform/ui/canvas_scaler.h"

#include <algorithm>

namespace wm {

CanvasFrame FitCanvas(int screenWidth, int screenHeight) {
  CanvasFrame c;
  c.screenWidth = static_cast<float>(std::max(screenWidth, 1));
  c.screenHeight = static_cast<float>(std::max(screenHeight, 1));
  // By height while the screen is 16:9 or wider, else by width: the smaller of the two fits both.
  c.scale = std::min(c.screenHeight / kReferenceHeight, c.screenWidth / kReferenceWidth);
  c.width = c.screenWidth / c.scale;
  c.height = c.screenHeight / c.scale;
  return c;
}

UiRect PlaceRect(const UiRect& r, const CanvasFrame& c) {
  const float extraX = c.width - kReferenceWidth;
  const float extraY = c.height - kReferenceHeight;
  UiRect out = r;
  out.x = (r.x + r.anchorMin.x * extraX) * c.scale;
  out.y = (r.y + r.anchorMin.y * extraY) * c.scale;
  out.width = (r.width + (r.anchorMax.x - r.anchorMin.x) * extraX) * c.scale;
  out.height = (r.height + (r.anchorMax.y - r.anchorMin.y) * extraY) * c.scale;
  return out;
}

}  // namespace wm
