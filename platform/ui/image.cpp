#include "platform/ui/image.h"

#include <cmath>

namespace wm {

namespace {
// NaN passes through a plain clamp; a bar fed 0/0 (a zero time limit) must still draw.
float ClampFill(float v) { return std::isnan(v) ? 0.0f : Clamp01(v); }
}  // namespace

float Image::fillAmount() const { return ClampFill(fillAmount_); }

void Image::SetFillAmount(float value) { fillAmount_ = ClampFill(value); }

}  // namespace wm
