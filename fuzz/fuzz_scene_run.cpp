// libFuzzer target: a scene built from any bytes and run for a few frames, with the bundled
// templates at hand (an input that fails its check loads nothing, which is fine).

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/install.h"
#include "platform/scene/content_folder.h"
#include "platform/scene/scene_file_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (wm::RegisterAllTypes(), true);
  (void)registered;
  wm::Engine engine;
  engine.random.Seed(1);
  wm::InstallEngineModules(engine);
  wm::InstallContent(engine, WAYMARK_FUZZ_CONTENT_DIR);
  engine.scenes.Register(
      "Fuzz", wm::SceneFileSource::FromText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json"));
  if (engine.scenes.LoadSceneNow("Fuzz")) engine.RunFrames(5, 1.0f / 60.0f);
  return 0;
}
