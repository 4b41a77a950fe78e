/*
 * Adds the five frontend component types to the global registry so that scene files can name them;
 * RegisterAllTypes runs it after the scripts group.
 */
#include "frontend/register_frontend.h"

#include "frontend/LoadingBarScript.h"
#include "frontend/levelmanager.h"
#include "frontend/lvl.h"
#include "frontend/menu.h"
#include "frontend/share.h"

#include "platform/scene/type_of.h"

namespace wm {

void RegisterFrontendTypes() {
  auto& r = Registry::Global();
  (void)r;
  r.Register<levelmanager>();
  r.Register<lvl>();
  r.Register<menu>();
  r.Register<share>();
  r.Register<LoadingBarScript>();
}

}  // namespace wm
