#pragma once
// TypeOf<T>(): a component type's reflected description, built on first use
// from its WM_COMPONENT name, its hook overrides and its Reflect function.

#include <memory>

#include "platform/core/component_base.h"
#include "platform/scene/reflection.h"

namespace wm {

/// Attaches a new component to an object (Awake/OnEnable run inside when it is active).
Component* AttachNewComponent(GameObject& go, std::unique_ptr<Component> component, const TypeInfoBase& type);

template <class T>
const TypeInfoBase& TypeOf() {
  if constexpr (requires { typename T::Self; })
    static_assert(std::is_same_v<typename T::Self, T>,
                  "this component class lacks its own WM_COMPONENT(Class, Base) line");
  static const TypeInfo<T> info = [] {
    TypeInfo<T> t;
    t.name = T::kTypeName;
    t.isBehaviour = std::is_base_of_v<Behaviour, T>;
    if constexpr (std::is_base_of_v<Behaviour, T>) t.hookMask = HookMaskOf<T>();
    if constexpr (requires { typename T::Super; }) {
      using S = typename T::Super;
      if constexpr (!std::is_same_v<S, Behaviour> && !std::is_same_v<S, Component>) t.base = &TypeOf<S>();
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> && !std::is_same_v<T, Transform>)
      t.create = [](GameObject& go) -> Component* {
        return AttachNewComponent(go, std::make_unique<T>(), TypeOf<T>());
      };
    t.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    if constexpr (requires(TypeInfo<T> & ti) { T::Reflect(ti); }) T::Reflect(t);
    return t;
  }();
  return info;
}

}  // namespace wm
