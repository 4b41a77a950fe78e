#pragma once
// Text: a line (or block) of text drawn in a rect (layout rules in text_layout.h).

#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace wm {

class Text : public Graphic {
  WM_COMPONENT(Text, Graphic)
  /// What is shown, UTF-8 (default empty).
  std::string text;
  /// Font size in reference pixels; it scales with the canvas (default 14).
  int32_t fontSize = 14;
  /// Font file name in content/fonts, without ".ttf" (default the bundled DejaVu Sans).
  std::string font = "DejaVuSans";
  /// Where the block sits in the rect (default centred: most texts are labels and titles).
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Breaks lines at spaces to stay inside the rect's width (default on).
  bool wrap = true;

  static void Reflect(TypeInfo<Text>& t) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("font", &Text::font)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap);
  }
};

}  // namespace wm
