#pragma once
// The content folder: scene files in scenes/<Name>.json, templates in
// templates/<Name>.json. InstallContent points an engine at it; CheckContent
// checks every file of it without running the game (`waymark check`).

#include <filesystem>
#include <string>
#include <vector>

namespace wm {

class Engine;

/// Where an engine reads scene files and templates (an engine service, set by InstallContent).
struct ContentFolder {
  std::filesystem::path dir;
  std::filesystem::path ScenePath(const std::string& name) const { return dir / "scenes" / (name + ".json"); }
  std::filesystem::path TemplatePath(const std::string& name) const { return dir / "templates" / (name + ".json"); }
};

/// Makes `LoadScene("Menu")` read contentDir/scenes/Menu.json and "template:X" read
/// contentDir/templates/X.json, for scenes not registered by name.
void InstallContent(Engine& engine, const std::filesystem::path& contentDir);

/// Every error of every scene and template file in the folder (empty when all is well).
/// Component types must be registered first; only assets a file declares count as existing.
std::vector<std::string> CheckContent(const std::filesystem::path& contentDir);

/// Reads a whole file into `out`; false when it cannot be read.
bool ReadTextFile(const std::filesystem::path& path, std::string& out);

}  // namespace wm
