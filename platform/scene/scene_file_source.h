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

#include "platform/scene/scene_manager.h"

namespace wm {

class SceneFileSource final : public SceneSource {
 public:
  /// A scene read from `file` each time its load begins; errors name it `label` (default: the path).
  explicit SceneFileSource(std::filesystem::path file, std::string label = "");
  /// A scene from JSON text in memory (tools, tests); errors name it `label`.
  static std::shared_ptr<SceneFileSource> FromText(std::string json, std::string label);

  std::unique_ptr<SceneBuildJob> Begin() override;

 private:
  SceneFileSource() = default;
  std::filesystem::path file_;
  std::shared_ptr<const std::string> text_;  // set for in-memory scenes
  std::string label_;
};

}  // namespace wm
