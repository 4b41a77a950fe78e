#include "level/register_level.h"

#include "level/GameManager.h"

#include "platform/scene/type_of.h"

namespace wm {

void RegisterLevelTypes() {
  auto& r = Registry::Global();
  (void)r;
  r.Register<GameManager>();
}

}  // namespace wm
