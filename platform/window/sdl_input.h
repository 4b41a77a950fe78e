#pragma once
// SdlInput: SDL's keyboard, mouse and finger events into the engine's Input and UI.
//
// - Keys by the engine's names (KeyCode); auto-repeat events are dropped, so a
//   held key stays one press. Keys the engine has no name for are ignored.
// - Pointer positions go from SDL's top-left window points to the UI surface:
//   origin bottom-left, scaled so the whole window spans the surface (the
//   canvases are laid out on the surface, the drawable's own pixels by default).
// - A left-button release is a click for the UI event system where it happened.
// - Fingers become Input touches (and, when Input::simulateMouseWithTouches is
//   on, the first finger is the left button); lifting a finger is a click. SDL's
//   own mouse-from-touch events are ignored, and with SDL_MOUSE_TOUCH_EVENTS=1
//   (desktop testing) the mouse acts only as a finger.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace wm {

class Engine;

/// The engine's key for an SDL key, if it has one.
std::optional<KeyCode> KeyFromSdl(SDL_Keycode key);

class SdlInput {
 public:
  /// Window size in SDL's points and the UI surface size (pixels) that it spans.
  void SetSizes(int windowWidth, int windowHeight, int surfaceWidth, int surfaceHeight);
  /// Handles one event; false when it is not an input event.
  bool Handle(const SDL_Event& event, Engine& engine);
  /// A window point (top-left origin) on the UI surface (bottom-left origin).
  Vector2 ToSurface(float windowX, float windowY) const;

 private:
  int windowW_ = 1, windowH_ = 1, surfaceW_ = 1920, surfaceH_ = 1080;
  std::map<int64_t, int> fingers_;  // SDL finger id -> our small id
  int nextFinger_ = 0;
};

}  // namespace wm
