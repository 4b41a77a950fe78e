#include "scripts/register_scripts.h"

#include "platform/scene/type_of.h"

namespace wm {

void RegisterScriptsTypes() {
  auto& r = Registry::Global();
  (void)r;
}

}  // namespace wm
