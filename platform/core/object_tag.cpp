/*
 * Maps tag texts to small numbers in one process-wide table that only grows, so a number stays
 * valid once given. Assigning a tag interns its text, then tells the owner's scene index, if it
 * has a scene.
 */
#include "platform/core/object_tag.h"

#include <deque>
#include <ostream>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/scene_index.h"
#include "platform/scene/scene_manager.h"

namespace wm {

namespace {

struct TagTable {
  std::deque<std::string> texts{std::string(ObjectTag::kUntagged)};  // a deque keeps every text in place
  std::unordered_map<std::string_view, uint32_t> numbers{{texts.front(), 0}};
};

TagTable& Tags() {
  static TagTable table;
  return table;
}

}  // namespace

uint32_t ObjectTag::Intern(std::string_view text) {
  TagTable& t = Tags();
  auto it = t.numbers.find(text);
  if (it != t.numbers.end()) return it->second;
  const auto id = static_cast<uint32_t>(t.texts.size());
  t.texts.emplace_back(text);
  // The key must view the stored copy, since the caller's text may not outlive this call.
  t.numbers.emplace(t.texts.back(), id);
  return id;
}

// Unlike Intern, adds nothing for an unknown text and leaves id untouched.
bool ObjectTag::Lookup(std::string_view text, uint32_t& id) {
  TagTable& t = Tags();
  auto it = t.numbers.find(text);
  if (it == t.numbers.end()) return false;
  id = it->second;
  return true;
}

const std::string& ObjectTag::Text(uint32_t id) { return Tags().texts[id]; }

ObjectTag& ObjectTag::operator=(std::string_view value) {
  const uint32_t to = Intern(value);
  if (to == id_) return *this;
  const uint32_t from = id_;
  id_ = to;
  // The new number is already stored by now, so the old one is passed along for the index to know
  // which list the owner leaves.
  if (Scene* scene = owner_->scene()) scene->index().Retagged(*owner_, from);
  return *this;
}

std::ostream& operator<<(std::ostream& out, const ObjectTag& tag) { return out << tag.str(); }

}  // namespace wm
