#pragma once
// Which per-frame and event hooks a component type overrides.
//
// The engine only lists a component under the hooks its type overrides, so an
// idle component costs nothing per frame. The mask is worked out at compile
// time from the type's member functions.

#include <cstdint>
#include <type_traits>

namespace wm {

class Behaviour;
class Collider;
struct Collision;

/// Bits of a hook mask.
enum HookBit : uint32_t {
  kHookFixedUpdate = 1u << 0,
  kHookUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookOnGUI = 1u << 3,
  kHookTriggerEnter = 1u << 4,
  kHookTriggerStay = 1u << 5,
  kHookTriggerExit = 1u << 6,
  kHookCollisionEnter = 1u << 7,
};
// A game object keeps the union of its components' hooks in one byte.
static_assert(kHookCollisionEnter <= 0xFF, "hook bits must fit in a byte");

/// The hooks type T overrides (hooks must be public overrides).
template <class T>
constexpr uint32_t HookMaskOf() {
  uint32_t m = 0;
  using Plain = void (Behaviour::*)();
  using Trig = void (Behaviour::*)(Collider&);
  using Coll = void (Behaviour::*)(Collision&);
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) m |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) m |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnGUI), Plain>) m |= kHookOnGUI;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), Trig>) m |= kHookTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), Trig>) m |= kHookTriggerStay;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), Trig>) m |= kHookTriggerExit;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), Coll>) m |= kHookCollisionEnter;
  return m;
}

}  // namespace wm
