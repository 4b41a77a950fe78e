#pragma once
// RunError: the script asked for something the scene cannot give (a path that
// finds nothing, a type the object lacks). The run stops with exit code 2.

#include <stdexcept>

namespace wm {

class RunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace wm
