#pragma once
// One running instance per data folder: the first takes an advisory lock on
// <data dir>/waymark.lock for as long as it runs (the system drops it when the process
// ends, however it ends); a second instance finds it taken and keeps its progress in
// memory, so two games never write one store.

#include <filesystem>
#include <memory>
#include <string>

namespace wm {

/// File name of the lock inside the data directory.
inline constexpr const char* kDataDirLockName = "waymark.lock";

/// The lock on a data folder, held while this object lives.
class DataDirLock {
 public:
  /// Takes the lock, or returns null with the reason in `why` (held by another instance,
  /// naming its process id, or the lock file cannot be made).
  static std::unique_ptr<DataDirLock> TryTake(const std::filesystem::path& dataDir, std::string& why);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace wm
