/*
 * Takes a non-blocking exclusive lock on a file in the data folder and ties it to an object's
 * lifetime. The file's content is only a process id for the message; the lock itself decides who
 * holds the folder.
 */
#include "platform/store/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wm {

std::unique_ptr<DataDirLock> DataDirLock::TryTake(const std::filesystem::path& dataDir, std::string& why) {
  const std::filesystem::path file = dataDir / kDataDirLockName;
  // Opened without truncation, because the current holder's id must stay readable if the lock is
  // refused.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = "cannot open " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, since pread and close may overwrite errno.
    const int error = errno;
    char pid[32] = {};
    const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
    ::close(fd);
    if (error == EWOULDBLOCK) {
      std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : "";
      while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
      why = "the data folder " + dataDir.string() + " is in use by another running Waymark" +
            (holder.empty() ? "" : " (process " + holder + ")");
    } else {
      why = "cannot lock " + file.string() + ": " + std::strerror(error);
    }
    return nullptr;
  }
  // The holder's process id, for the message the next instance prints.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Emptied first: writing "99\n" over "12345\n" would leave "99\n45\n".
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() { ::close(fd_); }

}  // namespace wm
