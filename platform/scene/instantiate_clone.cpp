// Instantiate for live objects: a copy of the tree by reflection.

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_file_data.h"

namespace wm {

namespace {

using CopyMap = std::unordered_map<const Object*, Object*>;

// Creates the copy of `src` (held inactive when it is the root) with every reflected field copied.
GameObject* CopyObject(Engine& engine, const GameObject& src, GameObject* parent, bool root, CopyMap& map,
                       std::vector<Component*>& copies) {
  // Children first: when the copy goes under the original itself, it must not copy itself.
  std::vector<const GameObject*> children;
  children.reserve(src.children().size());
  for (auto& child : src.children()) children.push_back(child.get());
  GameObject* go = engine.CreateGameObject(src.name, parent);
  // The inactive root keeps the tree below it from waking while fields are still being copied and
  // references still point at the original. Below the root, only objects that were switched off
  // themselves are switched off here.
  if (root || !src.activeSelf()) go->SetActive(false);
  go->tag = src.tag;
  go->layer = src.layer;
  Transform& t = go->transform();
  t.localPosition = src.transform().localPosition;
  t.localRotation = src.transform().localRotation;
  t.localScale = src.transform().localScale;
  // The transform gets its own entry because a field can refer to it directly, not just to its
  // object.
  map[&src] = go;
  map[&src.transform()] = &t;
  for (auto& owned : src.components()) {
    Component* c = owned.get();
    const TypeInfoBase& type = c->GetType();
    // A skipped component gets no map entry, so references to it in the copy keep pointing at the
    // original's component.
    if (!type.create) {
      engine.log.Error("Instantiate: a component of '" + src.Path() + "' has no reflected type and was not copied");
      continue;
    }
    Component* copy = go->AddComponent(type);
    // A plain copy: references inside the tree still name the original's objects until CloneTree
    // runs Remap, when the map is complete.
    for (const FieldInfo* f : type.SceneFields()) f->type->copy(f->address(copy), f->address(c));
    if (auto* b = dynamic_cast<Behaviour*>(c)) static_cast<Behaviour*>(copy)->SetEnabled(b->enabled());
    map[c] = copy;
    copies.push_back(copy);
  }
  for (const GameObject* child : children) CopyObject(engine, *child, go, false, map, copies);
  return go;
}

// An object outside the copied tree has no entry and comes back unchanged, which is how references
// to scene objects and assets are kept.
Object* Mapped(const CopyMap& map, Object* o) {
  auto it = map.find(o);
  return it == map.end() ? o : it->second;
}

// Points references into the original tree at the copies.
void Remap(const TypeDesc& d, void* at, const CopyMap& map) {
  switch (d.kind) {
    case FieldKind::Reference:
      if (Object* o = d.getRef(at)) d.setRef(at, Mapped(map, o));
      break;
    case FieldKind::Event:
      for (PersistentCall& call : *d.calls(at)) {
        // The cast holds because CopyObject maps a component to a copy made from the same type.
        if (Component* target = call.target.Get()) call.target = static_cast<Component*>(Mapped(map, target));
        if (auto* arg = std::get_if<Ref<GameObject>>(&call.arg))
          if (GameObject* go = arg->Get()) *arg = static_cast<GameObject*>(Mapped(map, go));
      }
      break;
    case FieldKind::Array:
      for (size_t i = 0, n = d.arraySize(at); i < n; ++i) Remap(*d.element, d.arrayAt(at, i), map);
      break;
    case FieldKind::Record:
      for (auto& f : d.fields)
        if (HoldsReferences(*f.type)) Remap(*f.type, f.address(at), map);
      break;
    default: break;
  }
}

// The order matters: build the whole tree inactive, remap, place the root, then activate. Waking
// earlier would let hooks see half-linked fields or the wrong position.
GameObject* CloneTree(const GameObject& original, GameObject* parent, const Vector3* position,
                      const Quaternion* rotation) {
  Engine& engine = Engine::Current();
  CopyMap map;
  std::vector<Component*> copies;
  GameObject* root = CopyObject(engine, original, parent, true, map, copies);
  // A separate pass, since a field may refer to an object or component that is copied later than
  // its owner.
  for (Component* c : copies)
    for (const FieldInfo* f : c->GetType().SceneFields())
      if (HoldsReferences(*f->type)) Remap(*f->type, f->address(c), map);
  if (position) {
    root->transform().SetPositionAndRotation(*position, *rotation);
  } else if (!parent) {
    // CopyObject gave the root the original's local pose, which means something else without the
    // parent. Example: local (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0) would
    // land at (1, 0, 0); this puts it at (11, 0, 0). The scale stays the local one.
    root->transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
  }
  // The copy of a switched-off original stays off, so nothing in it wakes here.
  if (original.activeSelf()) root->SetActive(true);
  return root;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
  return CloneTree(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent) {
  return CloneTree(original, parent, &position, &rotation);
}

}  // namespace wm
