/*
 * Turns a prepared file into live objects in steps that must run in order: BuildSome until it
 * returns true, then LinkReferences, then ReleaseRoots. `objects_` and `components_` grow in file
 * order, so indexes stored in the file find the live object or component directly. Apply writes
 * one prepared value into a field, calling itself for arrays and records and Resolve for
 * references.
 */
#include "platform/scene/instantiate_tree.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace wm {

TreeBuilder::TreeBuilder(Engine& engine, std::shared_ptr<const PreparedFile> file, GameObject* parent, bool holdRoots)
    : engine_(engine), file_(std::move(file)), parent_(parent), holdRoots_(holdRoots) {
  objects_.reserve(file_->objects.size());
  components_.reserve(file_->componentCount);
}

// The size of `objects_` is the cursor, so building can be spread over several calls. Example:
// with 10 objects, three calls of BuildSome(4) stop at 4, 8 and 10, and the third returns true.
bool TreeBuilder::BuildSome(size_t count) {
  const size_t end = std::min(total(), objects_.size() + count);
  while (objects_.size() < end) {
    const PreparedObject& p = file_->objects[objects_.size()];
    const bool root = p.parent < 0;
    // A parent has to come before its children in the file, because its object is looked up among
    // those already built.
    GameObject* go = engine_.CreateGameObject(p.name, root ? parent_ : objects_[p.parent]);
    // The parent is not active yet (or held), so this only sets the flag.
    if (!p.active || (root && holdRoots_)) go->SetActive(false);
    go->tag = p.tag;
    go->layer = p.layer;
    Transform& t = go->transform();
    t.localPosition = p.position;
    t.localRotation = p.rotation;
    t.localScale = p.scale;
    for (const PreparedComponent& pc : p.components) {
      Component* c = go->AddComponent(*pc.type);
      if (!pc.enabled) static_cast<Behaviour*>(c)->SetEnabled(false);  // not awake: no hooks run
      // Values in `lateValues` wait for LinkReferences, as what they point at may not exist yet.
      for (const FieldValue& v : pc.values) Apply(v, v.field->address(c));
      components_.push_back(c);
    }
    objects_.push_back(go);
  }
  return objects_.size() == total();
}

void TreeBuilder::LinkReferences() {
  size_t ci = 0;
  for (const PreparedObject& p : file_->objects)
    for (const PreparedComponent& pc : p.components) {
      // Walks the file in the same order as BuildSome, so the counter matches each prepared
      // component with its live one. This relies on the build being finished; otherwise it would
      // run past the end of `components_`.
      Component* c = components_[ci++];
      for (const FieldValue& v : pc.lateValues) Apply(v, v.field->address(c));
    }
}

void TreeBuilder::ReleaseRoots() {
  if (!holdRoots_) return;
  // Activating a root can run hooks, so this comes after linking. A root the file marks inactive
  // stays off.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (file_->objects[i].parent < 0 && file_->objects[i].active) objects_[i]->SetActive(true);
}

Object* TreeBuilder::Resolve(const RefSpec& ref) const {
  switch (ref.kind) {
    case RefSpec::Kind::Object: return objects_[ref.node];
    case RefSpec::Kind::Transform: return &objects_[ref.node]->transform();
    // Component indexes are per object; firstComponent shifts them into the flat list. With
    // firstComponent 5 and component 2 this is components_[7].
    case RefSpec::Kind::Component: return components_[file_->objects[ref.node].firstComponent + ref.component];
    case RefSpec::Kind::Asset:
    case RefSpec::Kind::Template: return ref.linked;
    default: return nullptr;
  }
}

void TreeBuilder::Apply(const FieldValue& v, void* at) const {
  const TypeDesc& d = *v.desc;
  switch (d.kind) {
    case FieldKind::Bool: *static_cast<bool*>(at) = std::get<bool>(v.data); break;
    case FieldKind::Int: *static_cast<int32_t*>(at) = std::get<int32_t>(v.data); break;
    case FieldKind::Float: *static_cast<float*>(at) = std::get<float>(v.data); break;
    case FieldKind::String: *static_cast<std::string*>(at) = std::get<std::string>(v.data); break;
    case FieldKind::Enum: d.setEnum(at, std::get<int32_t>(v.data)); break;
    case FieldKind::Vector2: *static_cast<Vector2*>(at) = std::get<Vector2>(v.data); break;
    case FieldKind::Vector3: *static_cast<Vector3*>(at) = std::get<Vector3>(v.data); break;
    case FieldKind::Quaternion: *static_cast<Quaternion*>(at) = std::get<Quaternion>(v.data); break;
    case FieldKind::Color: *static_cast<Color*>(at) = std::get<Color>(v.data); break;
    case FieldKind::Color32: *static_cast<Color32*>(at) = std::get<Color32>(v.data); break;
    case FieldKind::Array: {
      auto& items = std::get<std::vector<FieldValue>>(v.data);
      // Resized first, so the elements have addresses to write to.
      d.arrayResize(at, items.size());
      for (size_t i = 0; i < items.size(); ++i) Apply(items[i], d.arrayAt(at, i));
      break;
    }
    case FieldKind::Record:
      // Fields the file does not mention are not touched and keep the value they had.
      for (auto& item : std::get<std::vector<FieldValue>>(v.data)) Apply(item, item.field->address(at));
      break;
    case FieldKind::Reference: d.setRef(at, Resolve(std::get<RefSpec>(v.data))); break;
    case FieldKind::Event:
      for (const CallSpec& c : std::get<std::vector<CallSpec>>(v.data)) {
        PersistentCall call;
        call.target = components_[file_->objects[c.node].firstComponent + c.component];
        call.method = c.method;
        call.hasArg = c.hasArg;
        // An object argument is stored as a node index and becomes a live reference here; a
        // negative index gives a null one. Other arguments are taken as they are.
        if (c.hasArg && c.method->arg == ArgKind::Object)
          call.arg = Ref<GameObject>(c.argNode >= 0 ? objects_[c.argNode] : nullptr);
        else call.arg = c.arg;
        d.addCall(at, std::move(call));
      }
      break;
  }
}

}  // namespace wm
