#pragma once
// ObjectTag: a game object's tag. Reads and compares as a string; setting it tells the
// engine, whose tag index answers FindWithTag without walking the scene. Tag texts are
// interned (a game has a handful), so an object holds a small number, not a string.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace wm {

class GameObject;

class ObjectTag {
 public:
  /// The tag every object starts with; the index does not list it.
  static constexpr std::string_view kUntagged = "Untagged";
  /// The number of a tag text (kUntagged is 0); the same text always gets the same number.
  static uint32_t Intern(std::string_view text);
  /// The number of a tag text when some object ever had it; false otherwise.
  static bool Lookup(std::string_view text, uint32_t& id);
  /// The text of a tag number.
  static const std::string& Text(uint32_t id);

  ObjectTag(const ObjectTag&) = delete;
  /// Retags the owner (the index moves it to the new tag's list).
  ObjectTag& operator=(std::string_view value);
  ObjectTag& operator=(const std::string& value) { return *this = std::string_view(value); }
  ObjectTag& operator=(const char* value) { return *this = std::string_view(value); }
  ObjectTag& operator=(const ObjectTag& other) { return *this = other.str(); }

  /// The tag text.
  const std::string& str() const { return Text(id_); }
  operator const std::string&() const { return str(); }
  uint32_t id() const { return id_; }
  bool operator==(std::string_view other) const { return str() == other; }
  bool operator==(const ObjectTag& other) const { return id_ == other.id_; }
  bool empty() const { return str().empty(); }

 private:
  friend class GameObject;
  friend class SceneIndex;
  explicit ObjectTag(GameObject& owner) : owner_(&owner) {}
  GameObject* owner_;
  uint32_t id_ = 0;
  uint32_t slot_ = 0;  // the owner's place in its tag's list (SceneIndex)
};

std::ostream& operator<<(std::ostream& out, const ObjectTag& tag);

}  // namespace wm
