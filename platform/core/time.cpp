/*
 * Stores the clamped scale before calling the listeners, even when it is unchanged.
 */
#include "platform/core/time.h"

namespace wm {

void Time::SetTimeScale(float value) {
  if (value < 0) value = 0;
  timeScale_ = value;
  for (auto& l : listeners_) l(value);
}

}  // namespace wm
