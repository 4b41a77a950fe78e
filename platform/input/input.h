#pragma once
// Keyboard, pointer and axes for one engine.
//
// Drivers (the window, the scripted runner, tests) queue what happened; the
// frame applies it in its input phase, so "went down this frame" is true for
// exactly one frame.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace wm {

/// Keys by code. The digit row is Alpha0..Alpha9.
enum class KeyCode : int {
  None = 0,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Escape,
  Space,
  Return,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Mouse0,
  Mouse1,
  Count
};

/// Key by its name ("Escape", "F", "Alpha1", "1", "Space"); empty when unknown.
std::optional<KeyCode> ParseKeyCode(std::string_view name);
/// The key's name as ParseKeyCode reads it.
std::string KeyCodeName(KeyCode key);

/// How the cursor is held.
enum class CursorLockMode { None, Locked, Confined };

/// Where a finger is in its life. Began and Ended last one frame each.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen.
struct Touch {
  int fingerId = 0;       ///< stable while the finger stays down
  Vector2 position;       ///< screen pixels, origin bottom-left
  Vector2 deltaPosition;  ///< moved since the last frame, pixels
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  bool GetKey(KeyCode k) const { return held_[Index(k)]; }
  bool GetKeyDown(KeyCode k) const { return down_[Index(k)]; }
  bool GetKeyUp(KeyCode k) const { return up_[Index(k)]; }
  bool anyKeyDown() const;

  bool GetMouseButton(int b) const { return GetKey(b == 0 ? KeyCode::Mouse0 : KeyCode::Mouse1); }
  bool GetMouseButtonDown(int b) const { return GetKeyDown(b == 0 ? KeyCode::Mouse0 : KeyCode::Mouse1); }
  bool GetMouseButtonUp(int b) const { return GetKeyUp(b == 0 ? KeyCode::Mouse0 : KeyCode::Mouse1); }
  /// Pointer position in screen pixels, origin bottom-left.
  Vector2 mousePosition;

  /// A named axis in -1..1 ("Horizontal", "Vertical"): a driver-set value, else the arrow/WASD keys
  /// (eased toward them when `axisGravity` is on).
  float GetAxis(const std::string& axis) const;
  /// The axis straight from the keys (or the driver-set value), never eased.
  float GetAxisRaw(const std::string& axis) const;

  /// Ease the key axes like a stick: toward a held direction at `axisSensitivity` units per
  /// second, back to 0 at `axisGravityRate`, through 0 at once when reversed. Off by default,
  /// so scripted runs read keys as they are; the window turns it on.
  bool axisGravity = false;
  float axisSensitivity = 3;
  float axisGravityRate = 3;

  /// Fingers down this frame (and those that lifted this frame, in phase Ended).
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }

  /// Touches are reported as mouse clicks (default true).
  bool simulateMouseWithTouches = true;
  CursorLockMode lockState = CursorLockMode::None;
  bool cursorVisible = true;

  // --- driver side
  void QueueKeyDown(KeyCode k) { queue_.push_back({k, true}); }
  void QueueKeyUp(KeyCode k) { queue_.push_back({k, false}); }
  /// Holds an axis at a value until cleared (bots, touch sticks).
  void SetAxis(const std::string& axis, float value) { axes_[axis] = value; }
  void ClearAxis(const std::string& axis) { axes_.erase(axis); }
  /// A finger event (phase Began, Moved, Ended or Canceled) at a screen point (bottom-left origin).
  void QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    touchQueue_.push_back({fingerId, position, {}, phase});
  }
  /// Frame phase: applies queued events; edges last one frame. `unscaledDt` eases the axes.
  void BeginFrame(float unscaledDt = 0);

 private:
  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  struct Event {
    KeyCode key;
    bool down;
  };
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
  std::array<bool, kKeys> held_{}, down_{}, up_{};
  void ApplyTouches();
  float KeyAxis(bool horizontal) const;
  std::vector<Event> queue_;
  std::map<std::string, float> axes_;
  std::vector<Touch> touches_, touchQueue_;
  int mouseFinger_ = -1;     // the finger that drives the mouse while touches act as the mouse
  float eased_[2] = {0, 0};  // Horizontal, Vertical
};

}  // namespace wm
