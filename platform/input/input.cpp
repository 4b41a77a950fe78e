/*
 * Turns queued driver events into the key, touch and axis state that game code polls. BeginFrame
 * applies touches first, since they may queue Mouse0 events, then plays the key queue into held_,
 * down_ and up_, and last eases the axes from the held keys. Events that would give a key or
 * finger a second edge in one frame stay queued for the next, in order.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace wm {

namespace {
struct KeyName {
  const char* name;
  KeyCode key;
};
// Read in both directions, by ParseKeyCode and KeyCodeName. Letters and digits are computed from
// their enum ranges instead, so A..Z and Alpha0..Alpha9 must stay contiguous in KeyCode.
constexpr KeyName kNames[] = {
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Return", KeyCode::Return},
    {"Tab", KeyCode::Tab},
    {"Backspace", KeyCode::Backspace},
    {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"Mouse0", KeyCode::Mouse0},
    {"Mouse1", KeyCode::Mouse1},
};
}  // namespace

// Single letters are taken in either case, and "7" and "Alpha7" both give Alpha7. Longer names
// must match exactly.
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
  if (key >= KeyCode::A && key <= KeyCode::Z)
    return std::string(1, static_cast<char>('A' + k - static_cast<int>(KeyCode::A)));
  for (auto& n : kNames)
    if (n.key == key) return n.name;
  // ParseKeyCode does not accept "None", so this result does not convert back to a key.
  return "None";
}

bool Input::anyKeyDown() const {
  for (bool d : down_)
    if (d) return true;
  return false;
}

float Input::KeyAxis(bool horizontal) const {
  const bool plus =
      horizontal ? GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D) : GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W);
  const bool minus =
      horizontal ? GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A) : GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S);
  // Opposite keys held together cancel to 0.
  return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f);
}

float Input::GetAxisRaw(const std::string& axis) const {
  // A driver-set value wins over the keys even when it is 0, until ClearAxis removes it. It is
  // clamped here, on reading, so a stored 1.5 reads as 1.
  if (auto it = axes_.find(axis); it != axes_.end()) return Clamp(it->second, -1.0f, 1.0f);
  if (axis == "Horizontal") return KeyAxis(true);
  if (axis == "Vertical") return KeyAxis(false);
  return 0;
}

float Input::GetAxis(const std::string& axis) const {
  if (axisGravity && !axes_.contains(axis)) {
    if (axis == "Horizontal") return eased_[0];
    if (axis == "Vertical") return eased_[1];
  }
  return GetAxisRaw(axis);
}

void Input::ApplyTouches() {
  // Lifted fingers leave; the rest stand still until an event moves them.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary, t.deltaPosition = {};
  std::vector<Touch> later;
  std::vector<int> edged;  // one begin or end per finger per frame, so each is seen for a frame
  for (const Touch& e : touchQueue_) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    const bool edge = e.phase != TouchPhase::Moved;
    // A tap that begins and ends between two frames shows Began now; its Ended waits in later for
    // the next frame.
    if (edge && std::find(edged.begin(), edged.end(), e.fingerId) != edged.end()) {
      later.push_back(e);
      continue;
    }
    if (e.phase == TouchPhase::Began) {
      if (it != touches_.end()) continue;  // already down
      touches_.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
      edged.push_back(e.fingerId);
    } else if (it != touches_.end()) {
      // Moves within a frame add up: from x 10 through 14 to 20 the delta is 4 + 6 = 10.
      it->deltaPosition = it->deltaPosition + (e.position - it->position);
      it->position = e.position;
      // Only a Stationary touch becomes Moved, so a finger that lands and moves in the same frame
      // still reads as Began.
      if (edge) it->phase = e.phase, edged.push_back(e.fingerId);
      else if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
    }
  }
  touchQueue_.swap(later);
  if (!simulateMouseWithTouches) return;
  // The first finger down acts as the left mouse button until it lifts.
  for (const Touch& t : touches_) {
    // A negative mouseFinger_ means no finger drives the mouse. Only a finger in phase Began can
    // take it, so one already resting on the screen does not inherit the button.
    if (mouseFinger_ < 0 && t.phase == TouchPhase::Began) mouseFinger_ = t.fingerId, QueueKeyDown(KeyCode::Mouse0);
    if (t.fingerId != mouseFinger_) continue;
    mousePosition = t.position;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) mouseFinger_ = -1, QueueKeyUp(KeyCode::Mouse0);
  }
}

void Input::BeginFrame(float unscaledDt) {
  ApplyTouches();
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
    // Only a change of state counts as an edge; a repeated down for a held key changes nothing.
    // Down, up, down queued together therefore spreads over three frames.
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
  for (int i = 0; i < 2; ++i) {
    // Eased even while axisGravity is off, so eased_ is current if it is switched on later.
    const float target = KeyAxis(i == 0);
    float& v = eased_[i];
    if (target != 0 && v * target < 0) v = 0;  // reversing snaps through the middle
    const float rate = target != 0 ? axisSensitivity : axisGravityRate;
    const float step = rate * unscaledDt;
    // min and max stop the step from overshooting the target. With sensitivity 3 and a 0.1 s
    // frame, 0.6 reversed toward -1 snaps to 0, then moves to -0.3.
    v = target > v ? std::min(v + step, target) : std::max(v - step, target);
  }
}

}  // namespace wm
