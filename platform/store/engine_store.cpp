#include "platform/store/engine_store.h"

#include <exception>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/store/data_dir.h"
#include "platform/store/open_store.h"

namespace wm {

void UseDataDir(Engine& engine, std::optional<std::string> dataDir) {
  Log& log = engine.log;
  try {
    const std::filesystem::path dir = ResolveDataDir(dataDir);
    engine.SetStore(OpenStore(dir, [&log](const std::string& message) { log.Error(message); }));
  } catch (const std::exception& e) {
    // Progress would not survive a restart, but the game itself can go on.
    log.Error(std::string("store unavailable, keeping values in memory only: ") + e.what());
  }
}

}  // namespace wm
