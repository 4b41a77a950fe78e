#include "platform/scene/content_folder.h"

#include <algorithm>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/scene/mesh_file.h"
#include "platform/scene/scene_file_check.h"
#include "platform/scene/scene_file_source.h"

namespace wm {

namespace fs = std::filesystem;

bool ReadTextFile(const fs::path& path, std::string& out) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<size_t>(size));
  in.seekg(0);
  in.read(out.data(), size);
  return static_cast<std::streamoff>(in.gcount()) == size;
}

void InstallContent(Engine& engine, const fs::path& contentDir) {
  auto folder = std::make_shared<ContentFolder>();
  folder->dir = contentDir;
  engine.SetService<ContentFolder>(folder);
  auto checked = std::make_shared<CheckedFiles>();  // a level played again is not checked again
  engine.scenes.SetResolver([folder, checked](const std::string& name) -> std::shared_ptr<SceneSource> {
    fs::path file = folder->ScenePath(name);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return nullptr;
    return std::make_shared<SceneFileSource>(file, "", checked);
  });
}

namespace {
std::vector<fs::path> JsonFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}
// The files that a file's textures and meshes name are there, and each mesh is a valid mesh.
void CheckAssetFiles(const PreparedFile& prepared, const fs::path& contentDir, std::vector<std::string>& errors) {
  for (size_t i = 0; i < prepared.assets.size(); ++i) {
    const AssetDecl& a = prepared.assets[i];
    if (a.file.empty()) continue;
    const std::string where = prepared.file + ":/assets/" + std::to_string(i) + "/file: ";
    const fs::path path = contentDir / a.file;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
      errors.push_back(where + "no file '" + a.file + "' in the content folder");
      continue;
    }
    if (a.kind == "Mesh") {
      MeshData mesh;
      std::string why;
      if (!ReadMeshFile(path, mesh, why)) errors.push_back(where + a.file + ": " + why);
    } else if (a.kind == "Texture") {
      std::string bytes;
      static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
      if (!ReadTextFile(path, bytes) || bytes.compare(0, 8, kPng, 8) != 0)
        errors.push_back(where + a.file + " is not a PNG picture");
    }
  }
}
}  // namespace

std::vector<std::string> CheckContent(const fs::path& contentDir) {
  std::vector<std::string> errors;
  std::error_code ec;
  if (!fs::is_directory(contentDir, ec)) {
    errors.push_back(contentDir.generic_string() + ": content folder not found");
    return errors;
  }
  const fs::path templates = contentDir / "templates";
  CheckContext context;
  context.templateExists = [templates](const std::string& name) {
    std::error_code e;
    return fs::is_regular_file(templates / (name + ".json"), e);
  };
  const std::pair<fs::path, FileRole> folders[] = {{contentDir / "scenes", FileRole::Scene},
                                                   {templates, FileRole::Template}};
  for (auto& [folder, role] : folders)
    for (const fs::path& file : JsonFiles(folder)) {
      std::string text;
      if (!ReadTextFile(file, text)) {
        errors.push_back(file.generic_string() + ": cannot be read");
        continue;
      }
      auto prepared = CheckSceneFile(text, file.generic_string(), role, context, errors);
      if (prepared) CheckAssetFiles(*prepared, contentDir, errors);
    }
  return errors;
}

}  // namespace wm
