#pragma once
// Puts the install's durable store behind an engine.

#include <optional>
#include <string>

namespace wm {

class Engine;

/// Opens the SQLite store in the data directory (`dataDir` as given by --data-dir, else the
/// user's data folder) and makes it engine.store(). Problems go to engine.log as error lines:
/// a store file kept aside as unusable, or no store at all, in which case the engine keeps
/// the store it had (in memory by default) so the game still runs. Returns nothing; called once
/// at start-up by the app and by tests.
void UseDataDir(Engine& engine, std::optional<std::string> dataDir);

}  // namespace wm
