#pragma once
// GameObject: a named node of a scene with a transform and components.
//
// A scene owns its root objects, an object owns its children and components.
// activeInHierarchy is derived: active itself, every ancestor active, and its
// scene loaded. Create objects through Engine::CreateGameObject.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component_base.h"
#include "platform/core/object_tag.h"
#include "platform/core/transform.h"

namespace wm {

class Scene;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  std::string name;      ///< shown in logs and paths
  ObjectTag tag{*this};  ///< found by Engine::FindWithTag (indexed: assign to retag)
  int32_t layer = 0;     ///< physics layer, 0..31

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; Awake/OnEnable or OnDisable run inside this call.
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag == t; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// HookBit set of the hooks some component of this object overrides (lets the
  /// physics events skip objects that listen to none).
  uint32_t hooks() const { return hookMask_; }
  /// Path of names from the scene root ("Level3/Mission/CP2").
  std::string Path() const;
  /// True once Destroy was asked for this object or an ancestor (it goes at the end of the frame).
  bool destroyPending() const { return destroyPending_; }

  /// Adds a component; Awake and OnEnable run inside when the object is active.
  template <class T>
  T* AddComponent() {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    AttachComponent(std::move(owned), TypeOf<T>());
    return raw;
  }
  /// Adds a component of a reflected type (scene files).
  Component* AddComponent(const TypeInfoBase& type) { return type.create(*this); }

  /// First component of type T on this object (or null).
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
      return const_cast<Transform*>(&transform_);
    } else {
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
      return nullptr;
    }
  }
  /// Every component of type T on this object.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// First T on this object or below it, depth first (active objects only unless asked).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every T on this object and below it.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// First T on this object or above it.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  /// Reflected lookup by type (scene paths with ":Type").
  Component* GetComponent(const TypeInfoBase& type) const;

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class SceneIndex;
  friend class ObjectTag;
  friend Component* AttachNewComponent(GameObject&, std::unique_ptr<Component>, const TypeInfoBase&);
  GameObject();

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> component, const TypeInfoBase& type);

  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  uint8_t hookMask_ = 0;  // union of the components' type hook masks (fits the padding here)
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  uint32_t sceneOrder_ = 0;  // depth-first place in the loaded scenes (SceneIndex)
  uint32_t orderStamp_ = 0;  // which numbering sceneOrder_ is from
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

template <class T>
std::string RefTargetName() {
  if constexpr (requires { T::kTypeName; }) return T::kTypeName;
  else return ReadableTypeName(typeid(T));
}
template <class T>
RefTarget RefTargetKindOf() {
  if constexpr (std::is_same_v<T, GameObject>) return RefTarget::GameObject;
  else if constexpr (std::is_same_v<T, Transform>) return RefTarget::Transform;
  else if constexpr (std::is_base_of_v<Component, T>) return RefTarget::Component;
  else return RefTarget::Asset;
}

}  // namespace wm

#include "platform/scene/type_of.h"
