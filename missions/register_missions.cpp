#include "missions/register_missions.h"

#include "platform/scene/type_of.h"

namespace wm {

void RegisterMissionsTypes() {
  auto& r = Registry::Global();
  (void)r;
}

}  // namespace wm
