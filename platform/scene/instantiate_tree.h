#pragma once
// TreeBuilder: makes live objects from a prepared file (scene loads and template copies).
//
// Objects are created front to back, in as many chunks as the caller likes, with
// their components and plain values. References and bindings are set in a
// second pass once every object exists. Nothing wakes during the build: scene
// roots live in a scene that is not loaded yet, and copies under a live parent
// are held inactive until ReleaseRoots.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/scene/scene_file_data.h"

namespace wm {

class Engine;
class GameObject;
class Component;

class TreeBuilder {
 public:
  /// `parent`: where the file's root objects go (null: roots of the scene being created).
  /// `holdRoots`: keep root objects inactive until ReleaseRoots (building under a live scene).
  TreeBuilder(Engine& engine, std::shared_ptr<const PreparedFile> file, GameObject* parent, bool holdRoots);

  /// Creates up to `count` more objects; true once every object exists.
  bool BuildSome(size_t count);
  /// Second pass: sets references and bindings (every object must exist).
  void LinkReferences();
  /// Gives held root objects their stored active flag; active ones wake here.
  void ReleaseRoots();

  size_t built() const { return objects_.size(); }
  size_t total() const { return file_->objects.size(); }
  GameObject* object(size_t index) const { return objects_[index]; }

 private:
  void Apply(const FieldValue& value, void* address) const;
  Object* Resolve(const RefSpec& ref) const;

  Engine& engine_;
  std::shared_ptr<const PreparedFile> file_;
  GameObject* parent_;
  bool holdRoots_;
  std::vector<GameObject*> objects_;
  std::vector<Component*> components_;
};

}  // namespace wm
