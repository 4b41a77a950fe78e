/*
 * Connects an engine to a folder of scene and template files, and separately checks such a folder
 * without an engine. InstallContent stores the folder as a service and gives the scene system a
 * resolver that turns a name into a file source on request. CheckContent goes through both
 * subfolders, parses each JSON file and tests the asset files it names; template cycles come last,
 * because that search needs the parsed templates together. Problems are gathered in one shared
 * list, so a bad file does not hide the errors of the next.
 */
#include "platform/scene/content_folder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

#include "platform/core/engine.h"
#include "platform/scene/mesh_file.h"
#include "platform/scene/scene_file_check.h"
#include "platform/scene/scene_file_source.h"

namespace wm {

namespace fs = std::filesystem;

// Opening at the end lets tellg give the size, and binary mode keeps it equal to the bytes read.
// An empty file succeeds. After a short read `out` has already been resized, so its content means
// nothing when this returns false.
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
  // The resolver shares ownership of `folder` and `checked`, so both live as long as it does. The
  // disk is asked on each request, so a scene file added later is found.
  engine.scenes.SetResolver([folder, checked](const std::string& name) -> std::shared_ptr<SceneSource> {
    fs::path file = folder->ScenePath(name);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return nullptr;
    return std::make_shared<SceneFileSource>(file, "", checked);
  });
}

namespace {
// The .json files of a folder; anything the file system refuses (a link loop, a folder that
// cannot be read) is an error naming the path, never an exception.
std::vector<fs::path> JsonFiles(const fs::path& folder, std::vector<std::string>& errors) {
  std::vector<fs::path> files;
  std::error_code ec;
  // symlink_status looks at the link itself, so a broken or looping link goes on to be reported
  // below instead of passing for an absent folder.
  if (!fs::exists(fs::symlink_status(folder, ec))) return files;  // a folder may be absent
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.extension() != ".json") continue;
    // Kept apart from `ec`, so one unreadable entry is reported and the listing goes on.
    std::error_code status;
    if (it->is_regular_file(status)) files.push_back(path);
    else if (status) errors.push_back(path.generic_string() + ": cannot be read: " + status.message());
  }
  if (ec) errors.push_back(folder.generic_string() + ": cannot be listed: " + ec.message());
  // Directory order is unspecified; sorting keeps the order of errors stable between runs.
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
      // The eight-byte PNG signature; a shorter file compares unequal and is reported too.
      static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
      if (!ReadTextFile(path, bytes) || bytes.compare(0, 8, kPng, 8) != 0)
        errors.push_back(where + a.file + " is not a PNG picture");
    }
  }
}

// A template reachable from itself through the templates its values name would copy
// itself without end once a copy instantiates what it names.
void ReportTemplateCycles(const std::map<std::string, std::shared_ptr<PreparedFile>>& templates,
                          std::vector<std::string>& errors) {
  // Example: A names B and B names A. From A, via[B] = A and then via[A] = B, so the road is A, B
  // and the message reads "template:A -> template:B -> template:A", placed at A's reference to B.
  // B gets its own error when the loop starts from it.
  for (auto& [start, file] : templates) {
    // Breadth first from the start's references; `via` keeps the first reference of each
    // template reached, to print the road back to the start.
    std::map<std::string, std::string> via;
    std::vector<std::string> queue{start};
    for (size_t i = 0; i < queue.size(); ++i) {
      auto it = templates.find(queue[i]);
      if (it == templates.end()) continue;
      for (auto& [name, pointer] : it->second->templateRefs) {
        if (via.count(name)) continue;
        via[name] = queue[i];
        queue.push_back(name);
      }
    }
    // `start` is not entered in `via` beforehand, so it is found here only if a reference led back
    // to it. A template that merely leads into someone else's cycle is not reported.
    if (!via.count(start)) continue;
    std::vector<std::string> road{start};
    for (std::string at = via[start]; at != start; at = via[at]) road.push_back(at);
    std::string text;
    for (auto it = road.rbegin(); it != road.rend(); ++it) text += " -> template:" + *it;
    std::string pointer;
    for (auto& [name, p] : file->templateRefs)
      if (name == road.back()) pointer = p;
    errors.push_back(file->file + ":" + pointer + ": template '" + start + "' instantiates itself (template:" + start +
                     text + ")");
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
  // Asks the disk, since scenes are checked before the templates have been parsed.
  context.templateExists = [templates](const std::string& name) {
    std::error_code e;
    return fs::is_regular_file(templates / (name + ".json"), e);
  };
  const std::pair<fs::path, FileRole> folders[] = {{contentDir / "scenes", FileRole::Scene},
                                                   {templates, FileRole::Template}};
  std::map<std::string, std::shared_ptr<PreparedFile>> checkedTemplates;
  for (auto& [folder, role] : folders)
    for (const fs::path& file : JsonFiles(folder, errors)) {
      std::string text;
      if (!ReadTextFile(file, text)) {
        errors.push_back(file.generic_string() + ": cannot be read");
        continue;
      }
      auto prepared = CheckSceneFile(text, file.generic_string(), role, context, errors);
      if (prepared) CheckAssetFiles(*prepared, contentDir, errors);
      // A template without a parsed result stays out of the map, and the cycle search steps over
      // references to it.
      if (prepared && role == FileRole::Template) checkedTemplates[file.stem().string()] = std::move(prepared);
    }
  ReportTemplateCycles(checkedTemplates, errors);
  return errors;
}

}  // namespace wm
