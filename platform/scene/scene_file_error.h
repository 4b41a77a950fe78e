#pragma once
// SceneFileError: a scene or template file that failed its check.

#include <stdexcept>
#include <string>
#include <vector>

namespace wm {

/// Thrown when a file has errors; nothing of it was loaded. what() lists every error, one a line.
class SceneFileError : public std::runtime_error {
 public:
  explicit SceneFileError(std::vector<std::string> errors)
      : std::runtime_error(Join(errors)), errors_(std::move(errors)) {}
  /// Every error, each "file:/json/pointer: reason".
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  static std::string Join(const std::vector<std::string>& errors) {
    std::string s;
    for (auto& e : errors) s += (s.empty() ? "" : "\n") + e;
    return s;
  }
  std::vector<std::string> errors_;
};

}  // namespace wm
