/*
 * Keeps one object list per tag and depth-first order numbers, both brought up to date lazily.
 * OrderChanged just marks them stale; the next Tagged call renumbers the loaded scenes and
 * re-sorts the one list asked for. A listed object holds its position in that list in tag.slot_,
 * so it can be taken out without a search.
 */
#include "platform/core/scene_index.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace wm {

void SceneIndex::Retagged(GameObject& go, uint32_t from) {
  // Erase must run first: Insert overwrites slot_, which Erase needs to find the old entry.
  Erase(go, from);
  Insert(go, go.tag.id());
}

void SceneIndex::Removed(GameObject& go) {
  Erase(go, go.tag.id());
  OrderChanged();
}

void SceneIndex::Insert(GameObject& go, uint32_t tag) {
  if (tag == 0) return;  // "Untagged" is not listed
  if (tag >= tags_.size()) tags_.resize(tag + 1);
  TagList& list = tags_[tag];
  go.tag.slot_ = static_cast<uint32_t>(list.objects.size());
  list.objects.push_back(&go);
  // shapeVersion_ starts at 1 and grows, so 0 forces a sort at the next query.
  list.sortedAt = 0;
}

void SceneIndex::Erase(GameObject& go, uint32_t tag) {
  if (tag == 0 || tag >= tags_.size()) return;
  std::vector<GameObject*>& objects = tags_[tag].objects;
  const uint32_t slot = go.tag.slot_;
  if (slot >= objects.size() || objects[slot] != &go) return;
  // The last object fills the gap: erasing A from [A, B, C] leaves [C, B], with C now in slot 0.
  objects[slot] = objects.back();
  objects[slot]->tag.slot_ = slot;
  objects.pop_back();
  tags_[tag].sortedAt = 0;
}

void SceneIndex::Renumber() {
  uint32_t next = 0;
  const auto stamp = static_cast<uint32_t>(shapeVersion_);
  auto walk = [&](auto& self, GameObject& go) -> void {
    go.sceneOrder_ = next++;
    go.orderStamp_ = stamp;
    for (auto& child : go.children_) self(self, *child);
  };
  for (auto& scene : engine_.scenes.loadedScenes())
    for (auto& root : scene->rootObjects()) walk(walk, *root);
  numberedAt_ = shapeVersion_;
}

bool SceneIndex::InLoadedScene(const GameObject& go) const {
  return go.orderStamp_ == static_cast<uint32_t>(numberedAt_);
}

const std::vector<GameObject*>* SceneIndex::Tagged(uint32_t tag) {
  if (tag == 0 || tag >= tags_.size() || tags_[tag].objects.empty()) return nullptr;
  if (numberedAt_ != shapeVersion_) Renumber();
  TagList& list = tags_[tag];
  if (list.sortedAt != shapeVersion_) {
    // false sorts before true, so objects outside the loaded scenes go last whatever their
    // sceneOrder_.
    auto key = [this](const GameObject* go) { return std::pair{!InLoadedScene(*go), go->sceneOrder_}; };
    std::sort(list.objects.begin(), list.objects.end(),
              [&](const GameObject* a, const GameObject* b) { return key(a) < key(b); });
    for (size_t i = 0; i < list.objects.size(); ++i) list.objects[i]->tag.slot_ = static_cast<uint32_t>(i);
    list.sortedAt = shapeVersion_;
  }
  return &list.objects;
}

}  // namespace wm
