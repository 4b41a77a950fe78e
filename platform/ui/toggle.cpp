/*
 * Both setters store the state through SetIsOnWithoutNotify, so the checkmark is already up to
 * date when onValueChanged runs.
 */
#include "platform/ui/toggle.h"

namespace wm {

void Toggle::SetIsOn(bool value) {
  // A listener that sets the same value again stops here instead of firing the event once more.
  if (value == isOn_) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(Arg(value));
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  ShowGraphic();
}

void Toggle::Press() {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Image* check = graphic.Get()) check->SetEnabled(isOn_);
}

}  // namespace wm
