#pragma once
// ControlsShift: shows and hides the get-into-the-vehicle button; bound in the
// scene (buttons, trigger actions, animation events).

#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace wm {

class ControlsShift : public Behaviour {
  WM_COMPONENT(ControlsShift, Behaviour)

  /// The get-into-the-vehicle button. Editor-set.
  Ref<Button> SitIn;
  /// The on-foot controls canvas. Editor-set; not used.
  Ref<Canvas> PersonControl;
  /// The vehicle controls canvas. Editor-set; not used.
  Ref<Canvas> VehicleControls;

  /// Activates the object of SitIn.
  void ShowButton();
  /// Deactivates the object of SitIn.
  void HideButton();

  static void Reflect(TypeInfo<ControlsShift>& t);
};

}  // namespace wm
