#pragma once

#include <stdexcept>

namespace wm {

/// Thrown when the store cannot open, read or write its file (disk full, file locked by
/// another process, directory missing). Unusable file contents are not an error: they are
/// kept aside and reported, and a fresh store opens.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace wm
