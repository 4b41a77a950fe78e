/*
 * Gives each object a slot and generation when it is constructed and frees the slot when it is
 * destroyed, so ids held elsewhere stop matching.
 */
#include "platform/core/object.h"

#include <cassert>

namespace wm {

ObjectTable* ObjectTable::current = nullptr;

Object::Object() {
  assert(ObjectTable::current && "create an Engine before any object");
  id_ = ObjectTable::current->Add(this);
}

Object::~Object() {
  if (ObjectTable::current) ObjectTable::current->Remove(id_);
}

// Tables nest like a stack: the newest becomes current and its destructor restores the one before,
// so destroy them in reverse order.
ObjectTable::ObjectTable() : slots_(1), previous_(current) {
  slots_[0].generation = 0;  // slot 0 is never handed out, so {0,0} stays null
  current = this;
}

ObjectTable::~ObjectTable() { current = previous_; }

ObjectId ObjectTable::Add(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = object;
  return {index, slots_[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  // A stale id must not free a reused slot: after {3,1} is removed, slot 3 is next handed out as
  // {3,2}.
  if (s.generation != id.generation) return;
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;  // wrapped: never hand out generation 0
  free_.push_back(id.index);
}

}  // namespace wm
