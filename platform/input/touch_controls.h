#pragma once
// TouchControls: what fingers on a phone screen do outside the widgets.
//
// - A finger that lands on a widget that takes presses (a HUD button, the
//   pause button, a popup's button) is the UI's: it presses that widget
//   (ui_event_system.h) and nothing else.
// - Otherwise a finger on the left half of the screen holds the on-screen
//   joystick: its centre is where the finger went down, the offset from it
//   (up to `stickRadius` reference pixels, a unit circle beyond) is written
//   to the "Horizontal" and "Vertical" axes, which move the player on foot
//   and steer and drive the car while riding. Lifting it releases the axes
//   to the keyboard.
// - A finger on the right half drags the follow camera round the player:
//   `orbitDegreesPerPixel` per reference pixel, yaw from x and pitch from y,
//   turning every active follow camera (KitFollowCamera::Orbit) as it moves.
// - Every finger is tracked by its id, so a thumb on the stick, another on
//   the camera and a third on the jump button all work at once. The stick
//   follows the first finger that took it; a second one on the left half
//   waits, and takes the stick over (centred where it is) when the first lifts.

#include <cstdint>
#include <map>

#include "platform/core/math.h"

namespace wm {

class Engine;

class TouchControls {
 public:
  /// What a finger does.
  enum class Role { Ui, Stick, Orbit };

  /// Stick travel for a full deflection, reference pixels (default 150).
  float stickRadius = 150;
  /// Camera turn per reference pixel of drag, degrees (default 0.25).
  float orbitDegreesPerPixel = 0.25f;

  /// A finger went down at a screen point (pixels, origin bottom-left).
  Role FingerDown(Engine& engine, int64_t finger, Vector2 screenPos);
  /// A finger moved to a screen point.
  void FingerMove(Engine& engine, int64_t finger, Vector2 screenPos);
  /// A finger lifted (or the system cancelled it) at a screen point.
  void FingerUp(Engine& engine, int64_t finger, Vector2 screenPos);

  /// The stick now, each axis -1..1 (zero while no finger holds it).
  Vector2 stick() const { return stick_; }
  /// Where the stick's centre is (screen pixels), valid while held.
  Vector2 stickCentre() const { return stickCentre_; }
  bool stickHeld() const { return stickFinger_ >= 0; }
  /// Fingers down now.
  size_t fingerCount() const { return fingers_.size(); }

 private:
  struct Finger {
    Role role;
    Vector2 last;
  };
  void SetStick(Engine& engine, Vector2 screenPos);
  std::map<int64_t, Finger> fingers_;
  int64_t stickFinger_ = -1;
  Vector2 stickCentre_, stick_;
};

}  // namespace wm
