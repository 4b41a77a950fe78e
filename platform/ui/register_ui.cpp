/*
 * Adds the UI types to the one global Registry, a call per type; a new widget class needs its own
 * line here before scene files can use it.
 */
#include "platform/ui/register_ui.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace wm {

void RegisterUiTypes() {
  Registry& r = Registry::Global();
  r.Register<Canvas>();
  r.Register<Image>();
  r.Register<Text>();
  r.Register<Button>();
  r.Register<Toggle>();
  r.Register<Dropdown>();
  r.Register<DropdownItem>();
}

}  // namespace wm
