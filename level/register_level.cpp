#include "level/register_level.h"

#include "platform/scene/type_of.h"

namespace wm {

void RegisterLevelTypes() {
  auto& r = Registry::Global();
  (void)r;
}

}  // namespace wm
