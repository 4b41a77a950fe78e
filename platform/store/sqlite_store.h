#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/store/key_value_store.h"
#include "platform/store/sqlite_handle.h"

namespace wm {

/// Receives one line per problem the store recovered from (a file kept aside, an empty or
/// dangling store file replaced, a stored value of the wrong type read as missing).
using StoreErrorSink = std::function<void(const std::string& message)>;

class DurableStore;

/// Key-value store in an SQLite file. Each Set* is its own committed transaction (WAL,
/// synchronous=FULL): durable when it returns, and a crash leaves the last committed state.
/// An existing file that SQLite calls damaged or not a database is reported to onError,
/// renamed aside (see MoveStoreFileAside) and replaced by a fresh store; nothing is
/// silently wiped, and no other failure (I/O, full disk, a lock) ever moves a file aside.
/// Reads and writes throw StoreError if SQLite fails (disk full, file locked elsewhere).
/// A row whose value does not fit its type (an "int" holding text or more than 32 bits)
/// reads as missing, with a line to onError.
class SqliteStore final : public KeyValueStore {
 public:
  /// Opens or creates the store at file (usually <data dir>/prefs.sqlite). Throws
  /// StoreError if no store can be opened there at all.
  explicit SqliteStore(std::filesystem::path file, StoreErrorSink onError = {});

  /// The database file this store writes.
  const std::filesystem::path& File() const { return file_; }
  /// The connection (tests use it to make the disk look full).
  sqlite3* Handle() const { return db_.get(); }

 protected:
  std::optional<StoreValue> Read(const std::string& key) const override;
  void Write(const std::string& key, const StoreValue& value) override;
  void Erase(const std::string& key) override;
  void EraseAll() override;

 private:
  friend class DurableStore;  // reads and writes the file on the game's behalf
  void Open(const StoreErrorSink& onError);
  void SayIfReplaced(const StoreErrorSink& onError) const;
  void Configure();
  void RunOrThrow(SqliteStatement& statement, const std::string& what);

  std::filesystem::path file_;
  StoreErrorSink onError_;
  SqliteDb db_;
  mutable SqliteStatement select_;
  SqliteStatement upsert_;
  SqliteStatement erase_;
  SqliteStatement eraseAll_;
};

}  // namespace wm
