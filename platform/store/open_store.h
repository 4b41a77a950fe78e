#pragma once

#include <filesystem>
#include <memory>

#include "platform/store/key_value_store.h"
#include "platform/store/sqlite_store.h"

namespace wm {

/// File name of the store inside the data directory.
inline constexpr const char* kStoreFileName = "prefs.sqlite";

/// The install's store: an SqliteStore on <dataDir>/prefs.sqlite. Problems it recovers
/// from go to onError; throws StoreError if no store can be opened.
std::unique_ptr<KeyValueStore> OpenStore(const std::filesystem::path& dataDir, StoreErrorSink onError = {});

}  // namespace wm
