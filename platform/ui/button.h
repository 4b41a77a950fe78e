#pragma once
// Button: a press runs its onClick event (scene bindings, then listeners).

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace wm {

class Button : public Selectable {
  WM_COMPONENT(Button, Selectable)
  /// Runs on each press: the scene's bindings first, then run-time listeners.
  UiEvent onClick;

  /// Runs onClick when the button is interactable, enabled and active; otherwise does nothing.
  void Click();
  void Press() override { Click(); }

  static void Reflect(TypeInfo<Button>& t) { t.Field("onClick", &Button::onClick); }
};

}  // namespace wm
