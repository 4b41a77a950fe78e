#pragma once
// The animation controllers of one engine, read once per file and shared by
// every animator that names it (an engine service).

#include <map>
#include <memory>
#include <string>

#include "platform/anim/anim_controller.h"

namespace wm {

class Engine;

/// Controller files by content-relative path, parsed on first use.
class AnimControllerLibrary {
 public:
  /// The controller in `file` (relative to the engine's content folder, else to the working
  /// folder), or null with `error` set when it cannot be read or parsed. Failures are kept
  /// too, so a broken file is read and reported once.
  std::shared_ptr<const AnimController> Get(Engine& engine, const std::string& file, std::string& error);
  /// Adds a controller under a name without a file (tests, tools).
  void Put(const std::string& file, std::shared_ptr<const AnimController> controller);

 private:
  struct Entry {
    std::shared_ptr<const AnimController> controller;
    std::string error;
  };
  std::map<std::string, Entry> entries_;
};

}  // namespace wm
