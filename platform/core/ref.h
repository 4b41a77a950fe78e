#pragma once
// Ref<T>: a weak reference to an engine object by id.
//
// A Ref reads null once its target has been removed, exactly like one never
// set. Dereferencing a null Ref throws MissingReference; the engine catches it
// at the hook boundary and logs which object, component and hook it was.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/object.h"

namespace wm {

/// Thrown when code uses a reference whose target is unset or gone.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

/// Readable name of a C++ type, for error messages.
std::string ReadableTypeName(const std::type_info& type);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
  Ref(T& target) : id_(static_cast<const Object&>(target).id()) {}
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.id()) {}

  /// The target, or null when unset or removed.
  T* Get() const { return static_cast<T*>(ObjectTable::current->Get(id_)); }
  /// The target; throws MissingReference when it is unset or removed.
  T& Require() const {
    T* p = Get();
    if (!p) throw MissingReference("missing reference to " + ReadableTypeName(typeid(T)));
    return *p;
  }
  T* operator->() const { return &Require(); }
  T& operator*() const { return Require(); }
  explicit operator bool() const { return Get() != nullptr; }

  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  ObjectId id_;
};

/// Dynamic cast helper for Refs to a related type (null when the target is not a U).
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.Get()));
}

}  // namespace wm
