#pragma once
// ArrowPointer: keeps turning toward the active checkpoint (an object tagged
// "CP"); with none active it keeps its last orientation.

#include "platform/core/component.h"

namespace wm {

class ArrowPointer : public Behaviour {
  WM_COMPONENT(ArrowPointer, Behaviour)

  void Update() override;
};

}  // namespace wm
