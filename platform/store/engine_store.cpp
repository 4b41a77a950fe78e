#include "platform/store/engine_store.h"

#include <exception>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/store/data_dir.h"
#include "platform/store/data_dir_lock.h"
#include "platform/store/durable_store.h"
#include "platform/store/open_store.h"

namespace wm {

void UseDataDir(Engine& engine, std::optional<std::string> dataDir) {
  Log& log = engine.log;
  std::filesystem::path dir;
  try {
    dir = ResolveDataDir(dataDir);
  } catch (const std::exception& e) {
    // Progress would not survive a restart, but the game itself can go on.
    log.Error(std::string("store unavailable, keeping values in memory only: ") + e.what());
    return;
  }
  auto warn = [&log](const std::string& message) { log.Warning(message); };
  std::string why;
  auto lock = DataDirLock::TryTake(dir, why);
  if (!lock) {
    // One instance per data folder: a second one plays on without touching the store.
    log.Warning(why + "; this run keeps its progress in memory only");
    engine.SetStore(std::make_unique<DurableStore>(SqliteOpener{}, warn));
    return;
  }
  SqliteOpener open = [&log, dir] {
    return std::make_unique<SqliteStore>(dir / kStoreFileName,
                                         [&log](const std::string& message) { log.Error(message); });
  };
  engine.SetStore(std::make_unique<DurableStore>(std::move(open), warn, std::move(lock)));
}

}  // namespace wm
