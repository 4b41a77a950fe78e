#pragma once
// TypeOf<T>(): a component type's reflected description, built on first use
// from its WM_COMPONENT name, its hook overrides and its Reflect function.

#include "platform/core/game_object.h"
#include "platform/scene/reflection.h"

namespace wm {

template <class T>
const TypeInfoBase& TypeOf() {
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
      t.create = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    t.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    if constexpr (requires(TypeInfo<T>& ti) { T::Reflect(ti); }) T::Reflect(t);
    return t;
  }();
  return info;
}

}  // namespace wm
