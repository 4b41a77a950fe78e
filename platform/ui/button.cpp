/*
 * A click refused by IsInteractable is dropped, not kept for later.
 */
#include "platform/ui/button.h"

namespace wm {

void Button::Click() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace wm
