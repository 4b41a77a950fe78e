#pragma once
// Engine objects and the table that names them by slot and generation.
//
// Every game object, component and asset has an ObjectId. A Ref<T> keeps only
// the id, so once the object is removed its slot's generation moves on and
// every Ref to it reads null: one rule for "the owner is gone".

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wm {

/// Names an object: slot index and generation. All-zero is null.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return generation != 0; }
};

/// Base of everything a Ref can point at.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// This object's id; stays the same for its whole life.
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

/// Slot table of live objects. One per engine; Ref lookups go through `Current`.
class ObjectTable {
 public:
  ObjectTable();
  ~ObjectTable();

  ObjectId Add(Object* object);
  void Remove(ObjectId id);
  /// The live object with this id, or null when it was removed (or never was).
  Object* Get(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  size_t LiveCount() const { return slots_.size() - 1 - free_.size(); }

  /// The table of the engine currently running (the latest one constructed).
  static ObjectTable* current;

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  ObjectTable* previous_ = nullptr;
};

}  // namespace wm
