/*
 * Ties the UI to a game window through callbacks. Attach builds the GL parts, installs the
 * immediate GUI's painter and registers lambdas; from then on the window drives everything. Events
 * pass through HandleEvent, the pass after the scene polls the content and draws the UI, and the
 * overlay pass draws last. The lambdas capture this object's address, so it must stay in place for
 * as long as the window can call them.
 */
#include "platform/ui/draw/window_ui.h"

#include "platform/core/engine.h"
#include "platform/input/touch_controls.h"
#include "platform/ui/gui_painter.h"
#include "platform/ui/gui_service.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_event_system.h"
#include "platform/window/game_window.h"

namespace wm {

namespace {
constexpr int64_t kMousePointer = -1;  // fingers have ids from 0
}  // namespace

bool WindowUi::Attach(GameWindow& window, Engine& engine, const std::filesystem::path& content, std::string& error) {
  window_ = &window;
  engine_ = &engine;
  // Both GL parts are built before any hook is registered, so a failed Attach leaves no callbacks
  // in the window.
  if (!renderer_.Init(window.gl().dialect(), content, error)) return false;
  if (!overlay_.Init(engine, window.gl().sdl(), window.gl().dialect(), error)) return false;
  painter_ = std::make_shared<GuiPainter>(engine);
  engine.Service<GuiService>().SetBackend(painter_);
  reload_.Arm(engine);
  overlay_.reloadErrors = [this]() -> const std::vector<std::string>& { return reload_.errors(); };
  window.AddEventHook([this](const SDL_Event& e) { return HandleEvent(e); });
  window.SetFrameGate([this] { return overlay_.TakeFrame(); });
  window.presenter().AddAfterScene([this](int w, int h) {
    // Polling comes first, so a reload is done before the layout of the same frame begins.
    PollContent();
    DrawEngineUi(*engine_, renderer_, w, h);
  });
  window.presenter().AddOverlay([this](int w, int h) { overlay_.Draw(w, h); });
  return true;
}

// Scales window units to the Screen size and flips y, which SDL counts downward. In an 800x600
// window with a 1600x1200 Screen, (200, 150) becomes (400, 900). The max calls keep a zero-sized
// window from dividing by zero.
Vector2 WindowUi::WindowToScreen(float x, float y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_->gl().sdl(), &ww, &wh);
  const Screen& s = engine_->Service<Screen>();
  return {x / static_cast<float>(std::max(ww, 1)) * s.width, (1 - y / static_cast<float>(std::max(wh, 1))) * s.height};
}

// SDL reports fingers as fractions of the window, 0 to 1, so no window size is needed.
Vector2 WindowUi::FingerToScreen(float x, float y) const {
  const Screen& s = engine_->Service<Screen>();
  return {x * s.width, (1 - y) * s.height};
}

void WindowUi::PollContent() {
  const uint64_t now = SDL_GetTicks64();
  // Ticks are milliseconds: the default of 0.5 lets a check through every 500 ms at most.
  if (now - lastPoll_ < static_cast<uint64_t>(reloadPollSeconds * 1000)) return;
  lastPoll_ = now;
  if (reload_.Changed(*engine_)) reload_.Reload(*engine_);
}

bool WindowUi::HandleEvent(const SDL_Event& e) {
  // The overlay is asked first; what it uses reaches neither the game's widgets nor the window.
  if (overlay_.HandleEvent(e)) return true;
  Engine& engine = *engine_;
  auto& touch = engine.Service<TouchControls>();
  auto& events = engine.Service<UiEventSystem>();
  switch (e.type) {
    case SDL_KEYDOWN:
      // Key repeats are ignored, so holding F5 reloads once.
      if (e.key.keysym.sym == SDLK_F5 && !e.key.repeat) {
        reload_.Reload(engine);
        return true;
      }
      return false;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Fingers are all ours: the touch controls press widgets themselves.
      const Vector2 p = FingerToScreen(e.tfinger.x, e.tfinger.y);
      // Keeping the low 31 bits makes the id non-negative, so it cannot equal kMousePointer and
      // fits the int passed to QueueTouch.
      const auto id = static_cast<int64_t>(e.tfinger.fingerId & 0x7fffffff);
      if (e.type == SDL_FINGERDOWN) touch.FingerDown(engine, id, p);
      else if (e.type == SDL_FINGERMOTION) touch.FingerMove(engine, id, p);
      else touch.FingerUp(engine, id, p);
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
      engine.input.QueueTouch(static_cast<int>(id), phase, p);
      return true;
    }
    case SDL_MOUSEMOTION:
      // SDL can synthesise mouse events from touches; those are skipped because the finger cases
      // already handled the touch.
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        events.PointerMove(engine, WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        events.PointerDown(engine, kMousePointer,
                           WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return false;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        // The window clicks the canvases; the immediate GUI's buttons take the same click.
        events.PointerRelease(kMousePointer);
        painter_->Click(WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      }
      return false;
    default: return false;
  }
}

}  // namespace wm
