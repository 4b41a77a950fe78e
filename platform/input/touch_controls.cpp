/*
 * Gives each finger a role when it lands and keeps it until the finger lifts, so sliding across
 * the middle of the screen does not change what it does. FingerDown records the role, FingerMove
 * steers the stick or turns the cameras by it, and FingerUp releases it. Stick values reach the
 * game through the driver-set axes of engine.input.
 */
#include "platform/input/touch_controls.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/packages/character_kit_follow_camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_event_system.h"

namespace wm {

namespace {
float Scale(Engine& e) {
  const Screen& s = e.Service<Screen>();
  return FitCanvas(s.width, s.height).scale;
}
}  // namespace

TouchControls::Role TouchControls::FingerDown(Engine& engine, int64_t finger, Vector2 p) {
  Role role;
  if (engine.Service<UiEventSystem>().PointerDown(engine, finger, p)) {
    role = Role::Ui;
  } else if (p.x < engine.Service<Screen>().width * 0.5f) {
    role = Role::Stick;
    // A second finger on the left still gets the Stick role, but leaves the held stick alone.
    if (stickFinger_ < 0) {
      stickFinger_ = finger;
      stickCentre_ = p;
      SetStick(engine, p);
    }
  } else {
    role = Role::Orbit;
  }
  fingers_[finger] = {role, p};
  return role;
}

void TouchControls::FingerMove(Engine& engine, int64_t finger, Vector2 p) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  Finger& f = it->second;
  if (f.role == Role::Stick && finger == stickFinger_) {
    SetStick(engine, p);
  } else if (f.role == Role::Orbit) {
    // At canvas scale 2, 0.25 degrees per reference pixel becomes 0.125 per screen pixel.
    const float perPixel = orbitDegreesPerPixel / Scale(engine);
    // Dragging up tilts the view up: the camera goes down behind the player.
    for (KitFollowCamera* c : engine.FindObjectsOfType<KitFollowCamera>())
      if (c->isActiveAndEnabled()) c->Orbit((p.x - f.last.x) * perPixel, -(p.y - f.last.y) * perPixel);
  }
  // Stored for a waiting stick finger too, so a takeover can centre on its latest position.
  f.last = p;
}

void TouchControls::FingerUp(Engine& engine, int64_t finger, Vector2 p) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  const Role role = it->second.role;
  fingers_.erase(it);
  if (role == Role::Ui) {
    engine.Service<UiEventSystem>().PointerUp(engine, finger, p);
  } else if (finger == stickFinger_) {
    stickFinger_ = -1;
    stick_ = {};
    // A thumb still down on the left half takes the stick over, centred where it is.
    for (auto& [id, f] : fingers_)
      if (f.role == Role::Stick) {
        stickFinger_ = id;
        stickCentre_ = f.last;
        SetStick(engine, f.last);
        return;
      }
    engine.input.ClearAxis("Horizontal");
    engine.input.ClearAxis("Vertical");
  }
}

void TouchControls::SetStick(Engine& engine, Vector2 p) {
  const float radius = stickRadius * Scale(engine);
  Vector2 d = (p - stickCentre_) * (1.0f / radius);
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Past the radius only the direction counts. At scale 2 a radius of 150 is 300 screen pixels: a
  // 150 pixel drag gives 0.5, a 600 pixel drag gives 1.
  if (length > 1) d = d * (1.0f / length);
  stick_ = d;
  engine.input.SetAxis("Horizontal", d.x);
  engine.input.SetAxis("Vertical", d.y);
}

}  // namespace wm
