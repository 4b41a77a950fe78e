#include "scripts/register_scripts.h"

#include "scripts/LevelStartCutscene.h"
#include "platform/scene/type_of.h"

namespace wm {

void RegisterScriptsTypes() {
  auto& r = Registry::Global();
  r.Register<LevelStartCutscene>();
  (void)r;
}

}  // namespace wm
