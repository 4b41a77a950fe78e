#pragma once
// Image: a sprite drawn in a rect, optionally filled part-way (bars, timers).

#include "platform/scene/assets.h"
#include "platform/ui/graphic.h"

namespace wm {

/// How an image covers its rect. Sliced and Tiled draw as Simple (the sprites carry no borders).
enum class ImageType { Simple, Sliced, Tiled, Filled };
/// Which way a filled image grows.
enum class FillMethod { Horizontal, Vertical };

}  // namespace wm

WM_ENUM(wm::ImageType, {"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3})
WM_ENUM(wm::FillMethod, {"Horizontal", 0}, {"Vertical", 1})

namespace wm {

class Image : public Graphic {
  WM_COMPONENT(Image, Graphic)
  /// The picture; null draws a plain rect of `color`.
  Ref<Sprite> sprite;
  /// Simple by default; Filled draws `fillAmount` of the sprite. Scene files call it
  /// "imageType": "type" names the component there.
  ImageType type = ImageType::Simple;
  /// Which way a filled image grows (default Horizontal).
  FillMethod fillMethod = FillMethod::Horizontal;
  /// The edge a filled image grows from: 0 left or bottom, 1 right or top (default 0).
  int32_t fillOrigin = 0;
  /// Draws the sprite at its own aspect ratio, centred in the rect (default off).
  bool preserveAspect = false;

  /// Fraction drawn when filled, always 0..1 (default 1).
  float fillAmount() const;
  /// Sets the fraction, clamped to 0..1; a value that is not a number reads as 0.
  void SetFillAmount(float value);

  static void Reflect(TypeInfo<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("preserveAspect", &Image::preserveAspect);
  }

 private:
  // Scene files write this field directly, so reads clamp as well.
  float fillAmount_ = 1;
};

}  // namespace wm
