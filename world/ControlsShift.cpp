/*
 * Switches the whole object carrying SitIn on or off, and registers both methods by name for scene
 * bindings; SitIn must be set before either one is called.
 */
#include "world/ControlsShift.h"

#include "platform/scene/type_of.h"

namespace wm {

void ControlsShift::ShowButton() { SitIn->gameObject().SetActive(true); }

void ControlsShift::HideButton() { SitIn->gameObject().SetActive(false); }

void ControlsShift::Reflect(TypeInfo<ControlsShift>& t) {
  t.Field("SitIn", &ControlsShift::SitIn)
      .Field("PersonControl", &ControlsShift::PersonControl)
      .Field("VehicleControls", &ControlsShift::VehicleControls)
      .Method("ShowButton", &ControlsShift::ShowButton)
      .Method("HideButton", &ControlsShift::HideButton);
}

}  // namespace wm
