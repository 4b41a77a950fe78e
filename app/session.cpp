/*
 * Builds an engine in a fixed order, then loads its first scene on request. Modules and content
 * precede the choice of data directory, prefs go into the resulting store, and trace hooks come
 * last, so those writes are not traced. A missing or failed scene becomes a RunError.
 */
#include "app/session.h"

#include "app/run_error.h"
#include "platform/install.h"
#include "platform/scene/content_folder.h"
#include "platform/store/engine_store.h"
#include "platform/store/key_value_store.h"

namespace wm {

Session::Session(const SessionSetup& setup, std::ostream* traceOut)
    : trace_(
          [this] {
            // Read at call time: trace_ is constructed before engine_, so the clock must not be
            // called until engine_ exists.
            return TraceClock{engine_.time.unscaledTime(), engine_.time.time(), engine_.time.frameCount()};
          },
          traceOut) {
  engine_.random.Seed(setup.seed);
  InstallEngineModules(engine_);
  InstallContent(engine_, setup.content);
  if (setup.dataDir || setup.defaultDataDir) {
    engine_.log.echo = true;  // a store kept aside or missing is said before the trace starts
    UseDataDir(engine_, setup.dataDir);
    engine_.log.echo = false;
  }
  KeyValueStore& store = engine_.store();
  for (auto& [key, value] : setup.prefs.items()) {
    // Integers are tested first because is_number accepts them too: 3 is stored as an int, 3.0 as
    // a float.
    if (value.is_number_integer()) store.SetInt(key, value.get<int32_t>());
    else if (value.is_number()) store.SetFloat(key, value.get<float>());
    else store.SetString(key, value.get<std::string>());
  }
  InstallTraceHooks(engine_, trace_, setup.platform);
}

void Session::LoadFirstScene(const std::string& name) {
  if (!engine_.scenes.Exists(name))
    throw RunError("no scene \"" + name + "\" in the content folder (" +
                   engine_.Service<ContentFolder>().ScenePath(name).generic_string() + ")");
  if (!engine_.scenes.LoadSceneNow(name)) throw RunError("scene \"" + name + "\" did not load");
}

}  // namespace wm
