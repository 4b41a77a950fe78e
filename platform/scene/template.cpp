/*
 * Loads templates into the asset library and answers whether a name can be loaded. Prepare checks
 * the JSON, links it and then publishes the tree; linking calls FindTemplate for each template the
 * file names, so one load can pull in others.
 */
#include "platform/scene/template.h"

#include "platform/core/engine.h"
#include "platform/scene/content_folder.h"
#include "platform/scene/scene_file_error.h"
#include "platform/scene/scene_file_link.h"

namespace wm {

namespace {
// Checks and links a template file; the library entry exists (marked loading) meanwhile,
// so the template may refer to itself.
Template* Prepare(Engine& engine, const std::string& name, std::string_view json, const std::string& file,
                  std::vector<std::string>& errors) {
  Template* t = engine.Service<AssetLibrary>().GetOrCreate<Template>(name);
  // The earlier value is put back afterwards, so a nested call for the same name does not clear
  // the outer call's mark.
  const bool wasLoading = t->loading;
  t->loading = true;
  auto tree = CheckSceneFile(json, file, FileRole::Template, EngineCheckContext(engine), errors);
  bool ok = tree && LinkSceneFile(engine, *tree, errors);
  t->loading = wasLoading;
  if (!ok) return nullptr;
  // Set after both stages succeed, so a failed reload keeps the previous tree.
  t->tree = std::move(tree);
  return t;
}
}  // namespace

// Checks the text even when the name is already loaded, and replaces its tree.
Template& LoadTemplate(Engine& engine, const std::string& name, std::string_view json, const std::string& file) {
  std::vector<std::string> errors;
  Template* t = Prepare(engine, name, json, file.empty() ? name : file, errors);
  if (!t) throw SceneFileError(std::move(errors));
  return *t;
}

Template* FindTemplate(Engine& engine, const std::string& name, std::vector<std::string>& errors) {
  Template* t = engine.Service<AssetLibrary>().Find<Template>(name);
  // An entry still loading counts as found, which ends cycles: if A names B and B names A, B links
  // to A's entry before A has its tree.
  if (t && (t->tree || t->loading)) return t;
  if (auto* content = engine.FindService<ContentFolder>()) {
    auto path = content->TemplatePath(name);
    std::string text;
    if (ReadTextFile(path, text)) return Prepare(engine, name, text, path.generic_string(), errors);
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link is reported as unreadable, not as
    // an unknown template.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
      errors.push_back(path.generic_string() + ": cannot be read");
      return nullptr;
    }
  }
  errors.push_back("unknown template '" + name + "'");
  return nullptr;
}

// Does not open the file, so a broken template still exists here and its errors appear when it is
// loaded.
bool TemplateExists(Engine& engine, const std::string& name) {
  Template* t = engine.Service<AssetLibrary>().Find<Template>(name);
  if (t && (t->tree || t->loading)) return true;
  auto* content = engine.FindService<ContentFolder>();
  std::error_code ec;  // a link loop or an unreadable folder is "no such template"
  return content && std::filesystem::is_regular_file(content->TemplatePath(name), ec);
}

}  // namespace wm
