#pragma once

#include <stdexcept>
#include <string>

namespace wm {

/// Thrown when the store cannot open, read or write its file (disk full, file locked by
/// another process, directory missing). Unusable file contents are not an error: they are
/// kept aside and reported, and a fresh store opens.
class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& what, int sqliteCode = 0) : std::runtime_error(what), code_(sqliteCode) {}
  /// The SQLite result code behind the failure (extended), 0 when it did not come from SQLite.
  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace wm
