/*
 * Turns a checked file's asset declarations and reference texts into engine pointers. Linking runs
 * in passes: templates, declared assets, material textures, then asset references, which need the
 * declared assets in the library. Loading a template links its own file through this same code, so
 * the first pass can recurse.
 */
#include "platform/scene/scene_file_link.h"

#include "platform/core/engine.h"
#include "platform/scene/assets.h"
#include "platform/scene/template.h"

namespace wm {

namespace {
constexpr size_t kAssetPrefix = 6;     // "asset:"
// Dropping nine characters from "template:ScreenFader" leaves "ScreenFader", the name to look up.
constexpr size_t kTemplatePrefix = 9;  // "template:"

// A reused asset has its fields overwritten with the declared values. A kind that matches none of
// the tests becomes a Material.
Asset* CreateAsset(AssetLibrary& library, const AssetDecl& d) {
  if (d.kind == "AudioClip") {
    AudioClip* clip = library.GetOrCreate<AudioClip>(d.name);
    clip->length = d.length;
    return clip;
  }
  if (d.kind == "Sprite") return library.GetOrCreate<Sprite>(d.name);
  if (d.kind == "Texture") {
    Texture* texture = library.GetOrCreate<Texture>(d.name);
    texture->file = d.file;
    return texture;
  }
  if (d.kind == "Mesh") {
    Mesh* mesh = library.GetOrCreate<Mesh>(d.name);
    mesh->file = d.file;
    return mesh;
  }
  Material* material = library.GetOrCreate<Material>(d.name);
  material->baseColor = d.baseColor;
  material->emissive = d.emissive;
  material->unlit = d.unlit;
  material->transparent = d.transparent;
  return material;
}
}  // namespace

Asset* FindAsset(const AssetLibrary& library, const std::string& name, const std::string& kind) {
  for (auto& a : library.all())
    if (a->name == name && (kind == "Asset" || kind == a->kind())) return a.get();
  return nullptr;
}

// The lambdas hold the engine by reference, so the context must not outlive it.
CheckContext EngineCheckContext(Engine& engine) {
  CheckContext c;
  c.templateExists = [&engine](const std::string& name) { return TemplateExists(engine, name); };
  c.assetExists = [&engine](const std::string& name, const std::string& kind) {
    return FindAsset(engine.Service<AssetLibrary>(), name, kind) != nullptr;
  };
  return c;
}

bool LinkSceneFile(Engine& engine, PreparedFile& file, std::vector<std::string>& errors) {
  // Templates first: one that fails its own check fails this file before anything is created.
  const size_t before = errors.size();
  ForEachReference(file, [&](RefSpec& r, const TypeDesc&) {
    if (r.kind == RefSpec::Kind::Template) r.linked = FindTemplate(engine, r.text.substr(kTemplatePrefix), errors);
  });
  // The caller's list may already hold errors, so growth marks a failure here.
  if (errors.size() != before) return false;

  AssetLibrary& library = engine.Service<AssetLibrary>();
  std::vector<Asset*> declared;
  declared.reserve(file.assets.size());
  for (auto& d : file.assets) declared.push_back(CreateAsset(library, d));
  // A second pass lets a material name a texture declared after it. `declared` runs parallel to
  // file.assets, and a reused material without a texture reference loses its earlier texture.
  for (size_t i = 0; i < file.assets.size(); ++i) {
    const AssetDecl& d = file.assets[i];
    if (d.kind != "Material") continue;
    auto* material = static_cast<Material*>(declared[i]);
    material->mainTexture = d.mainTexture.kind == RefSpec::Kind::Asset
                                ? library.Find<Texture>(d.mainTexture.text.substr(kAssetPrefix))
                                : nullptr;
  }
  // The described type's name is the kind filter; no match leaves the link null.
  ForEachReference(file, [&](RefSpec& r, const TypeDesc& d) {
    if (r.kind == RefSpec::Kind::Asset) r.linked = FindAsset(library, r.text.substr(kAssetPrefix), d.name);
  });
  return true;
}

}  // namespace wm
