#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/store/key_value_store.h"
#include "platform/store/sqlite_handle.h"

namespace wm {

/// Receives one line per problem the store recovered from (a file kept aside).
using StoreErrorSink = std::function<void(const std::string& message)>;

/// Key-value store in an SQLite file. Each Set* is its own committed transaction (WAL,
/// synchronous=FULL): durable when it returns, and a crash leaves the last committed state.
/// An existing file that cannot be used is reported to onError, renamed aside (see
/// MoveStoreFileAside) and replaced by a fresh store; nothing is silently wiped.
/// Reads and writes throw StoreError if SQLite fails (disk full, file locked elsewhere).
class SqliteStore final : public KeyValueStore {
 public:
  /// Opens or creates the store at file (usually <data dir>/prefs.sqlite). Throws
  /// StoreError if no store can be opened there at all.
  explicit SqliteStore(std::filesystem::path file, StoreErrorSink onError = {});

  /// The database file this store writes.
  const std::filesystem::path& File() const { return file_; }

 protected:
  std::optional<StoreValue> Read(const std::string& key) const override;
  void Write(const std::string& key, const StoreValue& value) override;
  void Erase(const std::string& key) override;
  void EraseAll() override;

 private:
  void Open(const StoreErrorSink& onError);
  void Configure();
  void RunOrThrow(SqliteStatement& statement, const std::string& what);

  std::filesystem::path file_;
  SqliteDb db_;
  mutable SqliteStatement select_;
  SqliteStatement upsert_;
  SqliteStatement erase_;
  SqliteStatement eraseAll_;
};

}  // namespace wm
