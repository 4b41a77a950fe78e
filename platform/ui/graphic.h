#pragma once
// Graphic: the base of widgets that draw something (Image, Text).
//
// A graphic with `raycastTarget` on takes the pointer clicks that land on its
// rect, so it blocks whatever lies below it. A click it takes goes to the
// nearest Button, Toggle or Dropdown on its object or above it (a button's
// label passes its clicks to the button); with none there, it stops there.

#include "platform/core/game_object.h"
#include "platform/ui/ui_rect.h"

namespace wm {

class Graphic : public Behaviour {
  WM_COMPONENT(Graphic, Behaviour)
  /// Where the graphic sits on screen.
  UiRect rect;
  /// Tint, RGBA8 (default opaque white).
  Color32 color;
  /// Whether pointer clicks stop at this graphic (default true).
  bool raycastTarget = true;

  static void Reflect(TypeInfo<Graphic>& t) {
    t.Field("rect", &Graphic::rect).Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }
};

}  // namespace wm
