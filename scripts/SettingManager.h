#pragma once
// SettingManager: a placeholder nothing refers to; no fields, does nothing.

#include "platform/core/component.h"

namespace wm {

class SettingManager : public Behaviour {
  WM_COMPONENT(SettingManager, Behaviour)
};

}  // namespace wm
