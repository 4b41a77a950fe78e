#pragma once
// Where the bundled campaign lives: $WAYMARK_CONTENT if set, else a content/
// folder beside the executable, else the source tree's content/ this build
// was made from.

#include <filesystem>

namespace wm {

/// The bundled content folder (it may not exist yet).
std::filesystem::path BundledContentDir();

}  // namespace wm
