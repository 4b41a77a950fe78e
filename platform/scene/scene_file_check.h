#pragma once
// Reading and checking a scene or template file.
//
// The whole file is checked before anything loads: unknown component types,
// fields and keys, wrong value types, bad enum members, reference paths that
// find no object or several, references to the wrong kind of target, unknown
// operations and bad arguments. Every problem is collected, each as
// "file:/json/pointer: reason". Checking needs no running game.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene_file_data.h"

namespace wm {

/// Deepest object tree a file may hold (roots are level 1); the check walks it recursively.
inline constexpr size_t kObjectDepthLimit = 1000;

/// Whether the file is a scene (any number of root objects) or a template (exactly one).
enum class FileRole { Scene, Template };

/// What the check needs to know from outside the file.
struct CheckContext {
  /// True when a template of that name can be loaded; unset: no template exists.
  std::function<bool(const std::string& name)> templateExists;
  /// True when an asset of that name and kind ("Sprite", or "Asset" for any) exists already,
  /// besides those the file declares; unset: only the file's own assets exist.
  std::function<bool(const std::string& name, const std::string& kind)> assetExists;
};

/// Parses and checks a file. Errors are appended to `errors`; the result is null when there were any.
std::shared_ptr<PreparedFile> CheckSceneFile(std::string_view json, const std::string& file, FileRole role,
                                             const CheckContext& context, std::vector<std::string>& errors);

}  // namespace wm
