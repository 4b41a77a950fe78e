#pragma once
// Assets: light named objects that scenes refer to with "asset:name".
// Art and sound live outside the game; here an asset is its name and the few
// values the game reads (a clip's length, a material's main texture).

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace wm {

/// Base of every asset: a kind and a unique name within that kind.
class Asset : public Object {
 public:
  static constexpr const char* kTypeName = "Asset";
  std::string name;
  virtual const char* kind() const = 0;
};

/// A sound by name; `length` in seconds (0 when unknown).
class AudioClip final : public Asset {
 public:
  static constexpr const char* kTypeName = "AudioClip";
  float length = 0;
  const char* kind() const override { return kTypeName; }
};

/// A 2D picture for UI images and buttons.
class Sprite final : public Asset {
 public:
  static constexpr const char* kTypeName = "Sprite";
  /// Picture size in pixels, set when a window loads its image (0 while unknown).
  int width = 0, height = 0;
  const char* kind() const override { return kTypeName; }
};

/// A texture for materials.
class Texture final : public Asset {
 public:
  static constexpr const char* kTypeName = "Texture";
  /// A PNG, relative to the content folder ("textures/x.png"); empty: no picture (white).
  std::string file;
  const char* kind() const override { return kTypeName; }
};

/// A surface description; the game swaps main textures (environment changes).
class Material final : public Asset {
 public:
  static constexpr const char* kTypeName = "Material";
  /// Multiplies the texture (default none).
  Ref<Texture> mainTexture;
  /// Surface colour (default white); its alpha is used when `transparent`.
  Color baseColor = Color::white();
  /// Light the surface gives off, added unlit (default black).
  Color emissive = Color::black();
  /// Drawn in its own colour, without light or shadow (default false).
  bool unlit = false;
  /// Blended with what is behind it by baseColor's alpha, drawn after every opaque surface (default false).
  bool transparent = false;
  const char* kind() const override { return kTypeName; }
};

/// A triangle mesh read from a mesh file (platform/scene/mesh_file.h) by the renderer.
class Mesh final : public Asset {
 public:
  static constexpr const char* kTypeName = "Mesh";
  /// The mesh file, relative to the content folder ("meshes/<name>.json").
  std::string file;
  const char* kind() const override { return kTypeName; }
};

/// Every asset of one engine, by kind and name. Reached as engine.Service<AssetLibrary>().
class AssetLibrary {
 public:
  /// Creates (or returns the existing) asset of type T with that name.
  template <class T>
  T* GetOrCreate(const std::string& name) {
    if (T* t = Find<T>(name)) return t;
    auto a = std::make_unique<T>();
    a->name = name;
    T* raw = a.get();
    assets_.push_back(std::move(a));
    return raw;
  }
  /// The asset of type T with that name, or null.
  template <class T>
  T* Find(const std::string& name) const {
    for (auto& a : assets_)
      if (a->name == name)
        if (auto* t = dynamic_cast<T*>(a.get())) return t;
    return nullptr;
  }
  /// Any asset with that name, or null.
  Asset* FindAny(const std::string& name) const {
    for (auto& a : assets_)
      if (a->name == name) return a.get();
    return nullptr;
  }
  const std::vector<std::unique_ptr<Asset>>& all() const { return assets_; }

 private:
  std::vector<std::unique_ptr<Asset>> assets_;
};

}  // namespace wm
