#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace wm {

/// The directory for per-install files: `setting` (the --data-dir option) if given, else
/// $XDG_DATA_HOME/waymark, else $HOME/.local/share/waymark. Creates it when missing.
/// Throws std::runtime_error naming the path if it cannot be found or created.
std::filesystem::path ResolveDataDir(const std::optional<std::string>& setting);

}  // namespace wm
