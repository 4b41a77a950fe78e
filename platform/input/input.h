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
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Escape, Space, Return, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Mouse0, Mouse1,
  Count
};

/// Key by its name ("Escape", "F", "Alpha1", "1", "Space"); empty when unknown.
std::optional<KeyCode> ParseKeyCode(std::string_view name);
/// The key's name as ParseKeyCode reads it.
std::string KeyCodeName(KeyCode key);

/// How the cursor is held.
enum class CursorLockMode { None, Locked, Confined };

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

  /// A named axis in -1..1 ("Horizontal", "Vertical"): a driver-set value, else the arrow/WASD keys.
  float GetAxis(const std::string& axis) const;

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
  /// Frame phase: applies queued events; edges last one frame.
  void BeginFrame();

 private:
  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  struct Event {
    KeyCode key;
    bool down;
  };
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
  std::array<bool, kKeys> held_{}, down_{}, up_{};
  std::vector<Event> queue_;
  std::map<std::string, float> axes_;
};

}  // namespace wm
