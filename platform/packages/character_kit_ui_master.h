#pragma once
// Character kit: the UI master of the player - the kit's own windows
// (inventory, stats, ...). A window is open while its object is active.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace wm {

/// The kit's windows of one player.
class KitUIMaster : public Behaviour {
  WM_COMPONENT(KitUIMaster, Behaviour)

  /// The window objects, in the kit's order (scene-set).
  std::vector<Ref<GameObject>> windows;

  /// Opens window `index` (activates its object); an index out of range or an unset window does nothing.
  void OpenWindow(int32_t index);
  /// Closes every window (deactivates each set window object).
  void CloseAllWindows();
  /// True while any window is open.
  bool AnyWindowOpen() const;

  static void Reflect(TypeInfo<KitUIMaster>& t);
};

}  // namespace wm
