#pragma once
// Selectable: the base of widgets a player presses (Button, Toggle, Dropdown).
//
// A selectable takes a press when it is interactable, enabled and its object
// active. Pointer clicks reach it through the event system (its own rect, or a
// graphic on it or below it); headless drivers press it by path (ClickPath).

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace wm {

class Selectable : public Behaviour {
  WM_COMPONENT(Selectable, Behaviour)
  /// Where the widget takes clicks on screen.
  UiRect rect;
  /// Whether presses do anything (default true). A non-interactable widget still blocks clicks.
  bool interactable = true;
  /// The image that shows the widget's state.
  Ref<Image> targetGraphic;

  /// Interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  /// What a press does; the event system calls it only when IsInteractable().
  virtual void Press() = 0;

  static void Reflect(TypeInfo<Selectable>& t) {
    t.Field("rect", &Selectable::rect)
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic);
  }
};

}  // namespace wm
