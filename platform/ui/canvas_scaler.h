#pragma once
// Canvas scaler: how the UI authored on the reference screen lands on the
// real one.
//
// The reference screen is 1920 x 1080 pixels (landscape 16:9, what every
// widget rect in content/ is written in). The canvas scales uniformly by
// the screen's height (scale = screen height / 1080) as long as the screen
// is at least as wide as 16:9, which every landscape phone is; a narrower
// screen (a 4:3 tablet, a phone held upright) scales by width instead, so
// the whole reference screen always fits and nothing authored falls off an
// edge. The canvas is then the screen in reference pixels: 1080 high and
// wider than 1920 on a wide phone, 1920 wide and taller than 1080 upright.
// Anchors (ui_rect.h) decide where each rect goes in the extra room.

#include "platform/ui/ui_rect.h"

namespace wm {

/// Width of the reference screen widgets are authored on, pixels.
inline constexpr float kReferenceWidth = 1920;
/// Height of the reference screen widgets are authored on, pixels.
inline constexpr float kReferenceHeight = 1080;

/// The canvas for one screen size.
struct CanvasFrame {
  float scale = 1;                        ///< screen pixels per reference pixel
  float width = kReferenceWidth;          ///< canvas width in reference pixels (>= 1920)
  float height = kReferenceHeight;        ///< canvas height in reference pixels (>= 1080)
  float screenWidth = kReferenceWidth;    ///< pixels
  float screenHeight = kReferenceHeight;  ///< pixels
};

/// The canvas of a screen of this size (pixels; sizes below 1 count as 1).
CanvasFrame FitCanvas(int screenWidth, int screenHeight);

/// Where an authored rect lands on the screen: pixels, origin bottom-left.
UiRect PlaceRect(const UiRect& authored, const CanvasFrame& canvas);

}  // namespace wm
