#pragma once
// The checked, ready-to-build form of a scene or template file.
//
// A file is parsed and checked once into this form; building objects from it
// never touches JSON again. Component types, fields and operations are
// pre-resolved pointers, values are pre-converted, and references are indices
// of objects and components within the same file (or linked assets).
//
// Objects are kept in depth-first order with their parent's index, so a build
// can create them front to back in as many chunks as it likes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/reflection.h"

namespace wm {

struct FieldValue;

/// A reference written in a file, resolved against the file's own objects.
struct RefSpec {
  enum class Kind : uint8_t { Null, Object, Transform, Component, Asset, Template };
  Kind kind = Kind::Null;
  int32_t node = -1;         ///< target object (Object, Transform, Component)
  int32_t component = -1;    ///< index among that object's components (Component)
  Object* linked = nullptr;  ///< the asset or template, once linked into an engine
  std::string text;          ///< as written ("Level1/CP2:CheckPoint", "asset:click")
  uint32_t source = 0;       ///< while checking: the value's JSON node (0: null)
};

/// A scene binding written in a file: `{ "call": "Path:Type.Operation", "arg": value }`.
struct CallSpec {
  int32_t node = -1;       ///< target object
  int32_t component = -1;  ///< index among its components
  const MethodInfo* method = nullptr;
  bool hasArg = false;
  Arg arg;               ///< the fixed argument (an object argument is `argNode`)
  int32_t argNode = -1;  ///< object argument: index of the object, -1 for null
  std::string text;      ///< the "call" as written
  uint32_t source = 0;   ///< while checking: the binding's JSON node
};

/// A checked value of a field. Arrays hold their elements and records their fields in `data`'s vector.
struct FieldValue {
  const FieldInfo* field = nullptr;  ///< the field it sets (null for array elements)
  const TypeDesc* desc = nullptr;    ///< the value's type
  std::variant<std::monostate, bool, int32_t, float, std::string, Vector2, Vector3, Quaternion, Color, Color32,
               std::vector<FieldValue>, RefSpec, std::vector<CallSpec>>
      data;
};

/// A component to add: its type, enabled flag and field values.
struct PreparedComponent {
  const TypeInfoBase* type = nullptr;
  bool enabled = true;
  std::vector<FieldValue> values;      ///< plain values, set as the component is added
  std::vector<FieldValue> lateValues;  ///< values holding references or bindings, set once every object exists
};

/// An object to create.
struct PreparedObject {
  std::string name;
  std::string tag = "Untagged";
  int32_t layer = 0;
  bool active = true;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
  int32_t parent = -1;          ///< index of the parent object, -1 for a root
  uint32_t firstComponent = 0;  ///< index of its first component among all components of the file
  std::vector<PreparedComponent> components;
};

/// An asset a file declares (created in the engine's asset library at load).
struct AssetDecl {
  std::string kind;  ///< "AudioClip", "Sprite", "Texture", "Material", "Mesh"
  std::string name;
  float length = 0;                  ///< AudioClip: seconds
  RefSpec mainTexture;               ///< Material: a Texture, or null
  Color baseColor = Color::white();  ///< Material
  Color emissive = Color::black();   ///< Material
  bool unlit = false;                ///< Material
  bool transparent = false;          ///< Material
  std::string file;                  ///< Texture, Mesh: relative to the content folder
  uint32_t fileSource = 0;           ///< while checking: the "file" value's JSON node
};

/// A whole checked file.
struct PreparedFile {
  std::string file;  ///< the name errors use ("content/scenes/1.json")
  std::vector<AssetDecl> assets;
  std::vector<PreparedObject> objects;  ///< depth-first, parents before children
  uint32_t componentCount = 0;
  /// Templates the file's values name ("template:Name"): the name and its JSON pointer.
  std::vector<std::pair<std::string, std::string>> templateRefs;
};

/// Calls fn for every reference in the file's values (not the asset declarations), with its type.
void ForEachReference(PreparedFile& file, const std::function<void(RefSpec&, const TypeDesc&)>& fn);
/// Calls fn for every scene binding in the file's values.
void ForEachCall(PreparedFile& file, const std::function<void(CallSpec&)>& fn);
/// True when values of this type may hold references or bindings (set in the second pass).
bool HoldsReferences(const TypeDesc& desc);

}  // namespace wm
