/*
 * Keeps a game object's active flag, parent path and component list, passing changes on to the
 * current engine and, on destruction, to the scene's index.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"

namespace wm {

GameObject::GameObject() { transform_.gameObject_ = this; }

GameObject::~GameObject() {
  if (scene_) scene_->index().Removed(*this);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  Engine::Current().RefreshActive(*this);
}

std::string GameObject::Path() const {
  std::string p = name;
  // Prepends while climbing: CP2, then Mission/CP2, then Level3/Mission/CP2.
  for (GameObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
  return p;
}

Component* GameObject::GetComponent(const TypeInfoBase& type) const {
  // The transform is a direct member, not an entry of components_, so the loop below would miss
  // it.
  if (type.isInstance(&transform_)) return const_cast<Transform*>(&transform_);
  for (auto& c : components_)
    if (type.isInstance(c.get())) return c.get();
  return nullptr;
}

Component* AttachNewComponent(GameObject& go, std::unique_ptr<Component> component, const TypeInfoBase& type) {
  Component* raw = component.get();
  go.AttachComponent(std::move(component), type);
  return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfoBase& type) {
  Engine& engine = Engine::Current();
  Component* c = component.get();
  // Owner, list entry and flags are set before ActivateBehaviour, so a hook run from there can
  // already find this component on its object.
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  hookMask_ |= static_cast<uint8_t>(type.hookMask);
  engine.MarkHierarchyDirty();
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    b->hookMask_ = type.hookMask;
    b->objectActive_ = activeInHierarchy_;
    if (activeInHierarchy_) engine.ActivateBehaviour(*b);
  }
}

}  // namespace wm
