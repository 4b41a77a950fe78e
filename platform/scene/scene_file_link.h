#pragma once
// Linking a checked file into a running engine: its declared assets are
// created (or reused, same name and kind) and its asset and template
// references are pointed at the engine's objects.

#include <string>
#include <vector>

#include "platform/scene/scene_file_check.h"

namespace wm {

class Engine;
class Asset;
class AssetLibrary;

/// What a running engine knows: the assets in its library and the templates it can load.
CheckContext EngineCheckContext(Engine& engine);

/// Links `file` into the engine. Templates are loaded first; when one fails, its errors are
/// appended and false is returned with nothing created.
bool LinkSceneFile(Engine& engine, PreparedFile& file, std::vector<std::string>& errors);

/// The asset of that name and kind ("Sprite"; "Asset" for any kind), or null.
Asset* FindAsset(const AssetLibrary& library, const std::string& name, const std::string& kind);

}  // namespace wm
