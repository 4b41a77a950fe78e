/*
 * Keeps values in a map that goes with the object; a write replaces both value and type, and
 * erasing an absent key does nothing.
 */
#include "platform/store/memory_store.h"

namespace wm {

std::optional<StoreValue> MemoryStore::Read(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryStore::Write(const std::string& key, const StoreValue& value) { values_.insert_or_assign(key, value); }

void MemoryStore::Erase(const std::string& key) { values_.erase(key); }

void MemoryStore::EraseAll() { values_.clear(); }

}  // namespace wm
