#include "frontend/register_frontend.h"

#include "platform/scene/type_of.h"

namespace wm {

void RegisterFrontendTypes() {
  auto& r = Registry::Global();
  (void)r;
}

}  // namespace wm
