/*
 * Opening happens inside the SqliteStore constructor, so its StoreError reaches the caller
 * unchanged.
 */
#include "platform/store/open_store.h"

#include <utility>

namespace wm {

std::unique_ptr<KeyValueStore> OpenStore(const std::filesystem::path& dataDir, StoreErrorSink onError) {
  return std::make_unique<SqliteStore>(dataDir / kStoreFileName, std::move(onError));
}

}  // namespace wm
