#pragma once
// A scene built from a scene file, for the scene manager.
//
// The build runs in steps so an asynchronous load reports honest progress:
// first the file is read, checked whole and linked (a file with errors throws
// SceneFileError and loads nothing), then SceneManager::asyncObjectsPerFrame
// objects are built per step; references and bindings are set after the last
// object exists, before the scene manager wakes the scene.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/scene_manager.h"

namespace wm {

struct PreparedFile;

/// Files already checked by one engine, by path: a file whose text is the same as last time is
/// not parsed and checked again (the check depends on the text, the registered types and the
/// assets, which are only ever added). The kept file is linked again before each build, so its
/// template and asset links are the engine's current ones; one build at a time uses it.
class CheckedFiles {
 public:
  /// The checked file when `text` is what was checked last for `path`; else null.
  std::shared_ptr<PreparedFile> Find(const std::string& path, const std::string& text) const;
  /// Keeps a file that passed its check.
  void Keep(const std::string& path, std::string text, std::shared_ptr<PreparedFile> file);

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<PreparedFile> file;
  };
  std::vector<std::pair<std::string, Entry>> entries_;
};

class SceneFileSource final : public SceneSource {
 public:
  /// A scene read from `file` each time its load begins; errors name it `label` (default: the path).
  /// With `checked`, a file unchanged since an earlier load skips its parse and check.
  explicit SceneFileSource(std::filesystem::path file, std::string label = "",
                           std::shared_ptr<CheckedFiles> checked = nullptr);
  /// A scene from JSON text in memory (tools, tests); errors name it `label`.
  static std::shared_ptr<SceneFileSource> FromText(std::string json, std::string label);

  std::unique_ptr<SceneBuildJob> Begin() override;

 private:
  SceneFileSource() = default;
  std::filesystem::path file_;
  std::shared_ptr<const std::string> text_;  // set for in-memory scenes
  std::string label_;
  std::shared_ptr<CheckedFiles> checked_;
};

}  // namespace wm
