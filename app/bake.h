#pragma once
// `waymark bake`: writes the navigation mesh of every NavMeshSurface of every scene of a
// content folder next to its scene file, so loading reads it instead of baking.

#include <filesystem>
#include <ostream>

namespace wm {

/// Bakes every surface; a line per file on `out`, problems on `err`. Baked files of surfaces
/// no longer in a scene are removed. Exit code: 0 all written, 1 a bake or write failed,
/// 2 the content fails its check. Component types must be registered first.
int BakeContent(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

}  // namespace wm
