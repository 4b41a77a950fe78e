#include "frontend/register_frontend.h"

#include "frontend/levelmanager.h"
#include "frontend/lvl.h"

#include "platform/scene/type_of.h"

namespace wm {

void RegisterFrontendTypes() {
  auto& r = Registry::Global();
  (void)r;
  r.Register<levelmanager>();
  r.Register<lvl>();
}

}  // namespace wm
