#include "platform/input/input.h"

namespace wm {

namespace {
struct KeyName {
  const char* name;
  KeyCode key;
};
constexpr KeyName kNames[] = {
    {"Escape", KeyCode::Escape},     {"Space", KeyCode::Space},           {"Return", KeyCode::Return},
    {"Tab", KeyCode::Tab},           {"Backspace", KeyCode::Backspace},   {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift}, {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl}, {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow},
    {"LeftArrow", KeyCode::LeftArrow}, {"RightArrow", KeyCode::RightArrow}, {"Mouse0", KeyCode::Mouse0},
    {"Mouse1", KeyCode::Mouse1},
};
}  // namespace

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  }
  if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
  for (auto& n : kNames)
    if (name == n.name) return n.key;
  return std::nullopt;
}

std::string KeyCodeName(KeyCode key) {
  int k = static_cast<int>(key);
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
    return "Alpha" + std::string(1, static_cast<char>('0' + k - static_cast<int>(KeyCode::Alpha0)));
  if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('A' + k - static_cast<int>(KeyCode::A)));
  for (auto& n : kNames)
    if (n.key == key) return n.name;
  return "None";
}

bool Input::anyKeyDown() const {
  for (bool d : down_)
    if (d) return true;
  return false;
}

float Input::GetAxis(const std::string& axis) const {
  if (auto it = axes_.find(axis); it != axes_.end()) return Clamp(it->second, -1.0f, 1.0f);
  float v = 0;
  if (axis == "Horizontal") {
    v += (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D)) ? 1.0f : 0.0f;
    v -= (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A)) ? 1.0f : 0.0f;
  } else if (axis == "Vertical") {
    v += (GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W)) ? 1.0f : 0.0f;
    v -= (GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S)) ? 1.0f : 0.0f;
  }
  return v;
}

void Input::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
  // One edge per key per frame: a tap queued between two frames reads as down this
  // frame and up the next, so code polling GetKey or GetKeyDown still sees the press.
  std::array<bool, kKeys> edged{};
  std::vector<Event> later;
  for (const Event& e : queue_) {
    size_t i = Index(e.key);
    if (edged[i]) {
      later.push_back(e);
      continue;
    }
    if (e.down != held_[i]) edged[i] = true;
    if (e.down) {
      if (!held_[i]) down_[i] = true;
      held_[i] = true;
    } else {
      if (held_[i]) up_[i] = true;
      held_[i] = false;
    }
  }
  queue_.clear();
  queue_.swap(later);
}

}  // namespace wm
