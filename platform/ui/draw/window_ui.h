#pragma once
// WindowUi: what the UI layer hooks into a game window.
//
// - Draws the canvases and the painted immediate GUI after the 3D picture
//   (under the fader's cover), and the developer overlay over everything.
// - Fingers (and the mouse with SDL_MOUSE_TOUCH_EVENTS=1) go to the touch
//   controls: widgets are pressed by touch, the left half is the joystick,
//   the right half turns the camera; they are also the engine's touches.
// - The mouse hovers and holds widgets (their tints); its clicks stay the
//   window's own, and also reach the immediate GUI's buttons.
// - F1 opens the developer overlay; F5, or a scene file or template saved
//   on disk, hot-reloads the running scene (errors go to the overlay).
//
// Attach once, after the window opened and before it runs.

#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/overlay/dev_overlay.h"
#include "platform/scene/hot_reload.h"
#include "platform/ui/draw/ui_renderer.h"

namespace wm {

class Engine;
class GameWindow;
class GuiPainter;

class WindowUi {
 public:
  /// Hooks the UI into the window; false with `error` when its GL parts cannot be made.
  bool Attach(GameWindow& window, Engine& engine, const std::filesystem::path& content, std::string& error);
  /// One SDL event, before the window's own handling; true when it was used up.
  bool HandleEvent(const SDL_Event& event);

  DevOverlay& overlay() { return overlay_; }
  HotReload& hotReload() { return reload_; }

  /// Seconds between looks at the content files' times (default 0.5).
  double reloadPollSeconds = 0.5;

 private:
  Vector2 WindowToScreen(float x, float y) const;
  Vector2 FingerToScreen(float x, float y) const;
  void PollContent();

  GameWindow* window_ = nullptr;
  Engine* engine_ = nullptr;
  UiRenderer renderer_;
  DevOverlay overlay_;
  HotReload reload_;
  std::shared_ptr<GuiPainter> painter_;
  uint64_t lastPoll_ = 0;
};

}  // namespace wm
