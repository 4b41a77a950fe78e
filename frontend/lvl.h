#pragma once
// lvl: in the gameplay scene, wakes the root object of the selected level and
// leaves every other level asleep, before any component of the scene starts.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace wm {

class GameObject;

class lvl : public Behaviour {
  WM_COMPONENT(lvl, Behaviour)

  /// Root object of each level; entry 0 is level 1. Editor-set.
  std::vector<Ref<GameObject>> lvls;
  /// Developer override: open `key` instead of the stored level (desktop runs only).
  bool UseMyKey = false;
  /// Level number (1-based) the override opens.
  int32_t key = 0;

  void Awake() override;

  /// The level number this run opens: the override on desktop, else the stored "key".
  int32_t ChosenLevel() const;

  static void Reflect(TypeInfo<lvl>& t);
};

}  // namespace wm
