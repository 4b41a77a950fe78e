#include "world/register_world.h"

#include "platform/scene/type_of.h"

namespace wm {

void RegisterWorldTypes() {
  auto& r = Registry::Global();
  (void)r;
}

}  // namespace wm
