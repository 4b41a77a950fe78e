#pragma once
// Text: a line (or block) of text drawn in a rect.

#include <string>

#include "platform/ui/graphic.h"

namespace wm {

class Text : public Graphic {
  WM_COMPONENT(Text, Graphic)
  /// What is shown (default empty).
  std::string text;
  /// Font size in points (default 14).
  int32_t fontSize = 14;

  static void Reflect(TypeInfo<Text>& t) { t.Field("text", &Text::text).Field("fontSize", &Text::fontSize); }
};

}  // namespace wm
