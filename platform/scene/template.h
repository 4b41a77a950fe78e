#pragma once
// Templates: checked object trees to copy (the screen fader, pick-ups, ...).
//
// A template is an asset named by its file (content/templates/<Name>.json, one
// root object), so a component field `Ref<Template> faderPrefab` is set from
// "template:ScreenFader" in a scene file. Its file is read and checked once;
// Instantiate (instantiate.h) builds copies from the prepared tree.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/assets.h"
#include "platform/scene/scene_file_data.h"

namespace wm {

class Engine;

/// A checked object tree, ready to copy. Lives in the engine's AssetLibrary.
class Template final : public Asset {
 public:
  static constexpr const char* kTypeName = "Template";
  const char* kind() const override { return kTypeName; }

  /// The prepared tree (one root object); null until loaded or when its file has errors.
  std::shared_ptr<const PreparedFile> tree;
  /// True while its file is being linked (a template may name itself).
  bool loading = false;
};

/// Checks a template's JSON and stores it in the engine's asset library under `name`.
/// Throws SceneFileError (nothing stored) when the text has errors; `file` names it in errors.
Template& LoadTemplate(Engine& engine, const std::string& name, std::string_view json, const std::string& file = "");
/// The template of that name: already loaded, or read from the content folder.
/// Null, with the reasons appended to `errors`, when neither works.
Template* FindTemplate(Engine& engine, const std::string& name, std::vector<std::string>& errors);
/// True when FindTemplate can find that name (loaded, or its file exists in the content folder).
bool TemplateExists(Engine& engine, const std::string& name);

}  // namespace wm
