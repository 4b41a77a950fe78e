#pragma once
// MyCheckPoints: an empty marker component some mission objects carry.

#include "platform/core/component.h"

namespace wm {

class MyCheckPoints : public Behaviour {
  WM_COMPONENT(MyCheckPoints, Behaviour)
};

}  // namespace wm
