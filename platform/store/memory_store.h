#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/store/key_value_store.h"

namespace wm {

/// Key-value store held in memory only; for tests and runs that must leave no file behind.
class MemoryStore final : public KeyValueStore {
 protected:
  std::optional<StoreValue> Read(const std::string& key) const override;
  void Write(const std::string& key, const StoreValue& value) override;
  void Erase(const std::string& key) override;
  void EraseAll() override;

 private:
  std::map<std::string, StoreValue> values_;
};

}  // namespace wm
