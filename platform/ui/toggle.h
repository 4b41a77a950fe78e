#pragma once
// Toggle: an on/off switch. A press flips it; a change fires onValueChanged
// with the new state. Its `graphic` (the checkmark) is enabled only while on.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace wm {

class Toggle : public Selectable {
  WM_COMPONENT(Toggle, Selectable)
  /// The checkmark, enabled while the toggle is on.
  Ref<Image> graphic;
  /// Runs when the state changes, with the new state (bool).
  UiEvent onValueChanged;

  /// Whether the toggle is on (default on; scene files set the initial state as "isOn").
  bool isOn() const { return isOn_; }
  /// Sets the state; fires onValueChanged when it changes.
  void SetIsOn(bool value);
  /// Sets the state without firing onValueChanged (the checkmark still follows).
  void SetIsOnWithoutNotify(bool value);
  /// Flips the state when interactable, enabled and active.
  void Press() override;

  void OnEnable() override { ShowGraphic(); }

  static void Reflect(TypeInfo<Toggle>& t) {
    t.Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
  }

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace wm
