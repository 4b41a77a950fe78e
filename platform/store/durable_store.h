#pragma once
// DurableStore: the install's store as the game sees it. Values live in the SQLite file
// when it can be written, and in memory when it cannot (a full disk, an I/O error, a
// read-only file, a lock held elsewhere): a write never fails and nothing the game wrote
// is lost for the session. Writes that did not reach the file are retried, with a short
// back-off, on every later write; the player is told once that progress could not be saved.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/store/data_dir_lock.h"
#include "platform/store/key_value_store.h"
#include "platform/store/sqlite_store.h"

namespace wm {

/// Opens the file store; throws StoreError when it cannot be opened now.
using SqliteOpener = std::function<std::unique_ptr<SqliteStore>()>;

class DurableStore final : public KeyValueStore {
 public:
  /// Tries `open` now and, while the file is not open, again at each write (an empty
  /// opener keeps everything in memory). `warn` hears each problem once: the file not
  /// opening, progress not saved, saved again. `lock` is held as long as the store lives.
  DurableStore(SqliteOpener open, StoreErrorSink warn, std::unique_ptr<DataDirLock> lock = nullptr);
  /// A last try to save what has not reached the file.
  ~DurableStore() override;

  /// True while the file is open (values written now reach it).
  bool OnFile() const { return file_ != nullptr; }
  /// True when every value written has reached the file.
  bool Saved() const { return file_ && pending_.empty() && !clearPending_; }

 protected:
  std::optional<StoreValue> Read(const std::string& key) const override;
  void Write(const std::string& key, const StoreValue& value) override;
  void Erase(const std::string& key) override;
  void EraseAll() override;

 private:
  // A value the file has not taken yet. A blind one was written without the file's own
  // value having been seen (the file was not open, or reading it failed); it only fills a
  // key the file does not hold, so a session that started without the file never lowers
  // the progress stored in it.
  struct Pending {
    std::optional<StoreValue> value;  // nothing: erase the key
    bool blind = false;
  };

  void Put(const std::string& key, std::optional<StoreValue> value);
  void TryOpen();
  void Flush();
  bool FlushOne(const std::string& key, const Pending& p, std::string& why);
  void Warn(const std::string& message) const;

  SqliteOpener open_;
  StoreErrorSink warn_;
  std::unique_ptr<DataDirLock> lock_;
  std::unique_ptr<SqliteStore> file_;
  std::map<std::string, Pending> pending_;
  mutable std::set<std::string> unread_;  // keys whose read from the file failed
  bool clearPending_ = false;             // DeleteAll has not reached the file
  bool unsaved_ = false;                  // the player has been told progress is not saved
  std::string openFailure_;               // why the file last failed to open
};

}  // namespace wm
