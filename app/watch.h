#pragma once
// Watches: objects whose state a script follows. Each is looked at once per
// frame, at its end (and once after the first scene loads); the first look and
// every change after it become `watch` events. A change that is undone within
// one frame is not seen.

#include <optional>
#include <string>
#include <vector>

#include "app/trace.h"

namespace wm {

class Engine;

class Watcher {
 public:
  /// "Path" follows the object's active flag (in the hierarchy) and, if it has a Text, its
  /// text; "Path:Type" follows that component's enabled flag; "Path:Type.Field" follows that
  /// reflected field (run-time fields too). Throws RunError for an unknown type or field.
  explicit Watcher(const std::vector<std::string>& entries);

  /// Looks at every watched object; changes go to the trace. An object that is not there reads null.
  void Check(Engine& engine, Trace& trace);

 private:
  struct Item {
    std::string entry, path, type, what;
    std::string field;  // what == "field"
    std::optional<Json> last;
  };
  std::vector<Item> items_;
};

}  // namespace wm
