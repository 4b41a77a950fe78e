#pragma once
// SceneIndex: what the scene queries (FindWithTag, FindObjectOfType, ...) answer from, so a
// query does not walk every object of the loaded scenes.
//
// - Tags: each tag (but "Untagged") lists its objects; an object moves between lists when
//   retagged and leaves its list when removed.
// - Scene order: every object of the loaded scenes carries its depth-first place, renumbered
//   in one walk the first time a query needs it after the hierarchy changed (create, remove,
//   re-parent, sibling order, scene load). Lists are sorted by it, so "first in scene order"
//   is the first active entry.
// - Types: the components of a queried type, in scene order, cached until a component or an
//   object is added or removed.
// Activity is read live at query time, so activating and deactivating cost nothing here.

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace wm {

class Engine;
class GameObject;
class Component;

class SceneIndex {
 public:
  explicit SceneIndex(Engine& engine) : engine_(engine) {}

  /// The hierarchy changed shape: scene order must be worked out again before the next query.
  void OrderChanged() {
    ++shapeVersion_;
    ++typeVersion_;
  }
  /// A component was added or removed.
  void ComponentsChanged() { ++typeVersion_; }
  /// `go` went from tag number `from` to its current tag.
  void Retagged(GameObject& go, uint32_t from);
  /// `go` is being removed.
  void Removed(GameObject& go);

  /// Objects with this tag number (not "Untagged"), in scene order; objects outside the loaded
  /// scenes are in the list too, after those inside. Null when the tag has none.
  const std::vector<GameObject*>* Tagged(uint32_t tag);
  /// True once the object is in a loaded scene (valid after Tagged or Typed).
  bool InLoadedScene(const GameObject& go) const;

  /// Entries (object, component as the queried type) for every component of a type in the
  /// loaded scenes, in scene order; rebuilt by `collect` when stale.
  struct TypedEntry {
    GameObject* object;
    void* component;
  };
  template <class Collect>
  const std::vector<TypedEntry>& Typed(std::type_index type, Collect&& collect) {
    TypeList& list = types_[type];
    if (list.version != typeVersion_) {
      list.entries.clear();
      collect(list.entries);
      list.version = typeVersion_;
    }
    return list.entries;
  }

 private:
  struct TagList {
    std::vector<GameObject*> objects;
    uint64_t sortedAt = 0;
  };
  struct TypeList {
    std::vector<TypedEntry> entries;
    uint64_t version = 0;
  };
  void Renumber();
  void Insert(GameObject& go, uint32_t tag);
  void Erase(GameObject& go, uint32_t tag);

  Engine& engine_;
  uint64_t shapeVersion_ = 1;  // bumped by every change of shape
  uint64_t numberedAt_ = 0;    // shapeVersion_ the scene order was last worked out at
  uint64_t typeVersion_ = 1;
  std::vector<TagList> tags_;  // by tag number
  std::unordered_map<std::type_index, TypeList> types_;
};

}  // namespace wm
