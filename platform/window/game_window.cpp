/*
 * Owns the main loop: it polls SDL, steps the engine, presents the picture and paces the frames
 * until the window closes or the caller stops it. Event handling only sets flags such as closed_,
 * minimised_ and screenshotWanted_, which the loop acts on at its own fixed points. The drawable
 * size is cached by UpdateSizes at the start and on each resize, then used for drawing, while the
 * UI surface size goes to the input and the Screen service.
 */
#include "platform/window/game_window.h"

#include <algorithm>
#include <ctime>

#include "platform/core/engine.h"
#include "platform/packages/app_service.h"
#include "platform/ui/screen.h"

namespace wm {

std::unique_ptr<GameWindow> GameWindow::Open(const GameWindowOptions& options, std::string& error) {
  // Touches are ours to turn into the mouse (Input::simulateMouseWithTouches), not SDL's.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  std::unique_ptr<GameWindow> w(new GameWindow());
  w->options_ = options;
  w->window_ = GlWindow::Open(options.window, error);
  if (!w->window_) return nullptr;
  // The presenter comes second because it needs the dialect of the context that the window has
  // just obtained.
  if (!w->presenter_.Init(w->window_->dialect(), options.content, error)) return nullptr;
  return w;
}

void GameWindow::UpdateSizes(Engine& engine) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_->sdl(), &ww, &wh);
  window_->DrawableSize(drawW_, drawH_);
  // Each axis is chosen on its own. With surfaceWidth 1920 and a drawable 1280 wide, the UI is
  // laid out 1920 wide while the picture is still drawn at 1280.
  const int sw = options_.surfaceWidth > 0 ? options_.surfaceWidth : drawW_;
  const int sh = options_.surfaceHeight > 0 ? options_.surfaceHeight : drawH_;
  input_.SetSizes(ww, wh, sw, sh);
  engine.Service<Screen>() = Screen{sw, sh};
}

void GameWindow::PollEvents(Engine& engine) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    bool taken = false;
    // The first hook that takes the event ends the search, so hooks added later don't see it.
    for (const EventHook& hook : eventHooks_)
      if ((taken = hook(e))) break;
    if (e.type == SDL_QUIT) closed_ = true;  // the window's close button, whoever else saw it
    if (taken) continue;
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSizes(engine); break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
        default: break;
      }
      continue;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat) {
      RequestScreenshot();
      continue;
    }
    input_.Handle(e, engine);
  }
}

void GameWindow::SaveScreenshot(Engine& engine) {
  screenshotWanted_ = false;
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  // The frame number keeps apart two pictures saved within the same second.
  const auto path = options_.screenshots / ("waymark-" + std::string(stamp) + "-" + std::to_string(frames_) + ".png");
  if (WritePng(path, window_->ReadPixels())) engine.log.Info("screenshot " + path.generic_string());
  else engine.log.Warning("cannot write the screenshot " + path.generic_string());
}

void GameWindow::Run(Engine& engine, const FrameHook& beforeFrame, const std::function<bool(Engine&)>& keepGoing) {
  engine.input.axisGravity = true;  // keys move the axes like a stick, as players expect
  UpdateSizes(engine);
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!closed_) {
    PollEvents(engine);
    if (closed_) break;
    if (minimised_) {
      // Given a null event, the wait leaves what arrived in the queue for the next PollEvents. The
      // loop wakes at least about every 100 ms, without spinning.
      SDL_WaitEventTimeout(nullptr, 100);
      last = SDL_GetPerformanceCounter();  // the time away is no frame time
      continue;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    // After a stall of 0.25 s the engine is told 0.1 s, so game time falls behind real time
    // instead of jumping.
    const float dt = std::clamp(static_cast<float>(static_cast<double>(start - last) / ticks), 0.0f, kMaxFrameSeconds);
    last = start;
    if (!frameGate_ || frameGate_()) {
      if (beforeFrame) beforeFrame(engine, dt);
      engine.Frame(dt);
    }
    // The answer is taken before drawing but acted on after the swap, so the last frame is still
    // shown. Stopping this way returns without the Quit call below.
    const bool more = !keepGoing || keepGoing(engine);
    presenter_.Draw(engine, drawW_, drawH_);
    if (screenshotWanted_) SaveScreenshot(engine);
    window_->Swap();
    ++frames_;
    if (!more) return;
    // The game's frame-rate target caps the loop when it asks for less than the display gives.
    const int target = engine.time.targetFrameRate;
    if (target > 0) {
      // The time spent includes the swap. At a target of 30 with 0.010 s spent, 0.0233 s remain
      // and the delay is 23 ms, the fraction being dropped.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticks;
      const double wait = 1.0 / target - spent;
      if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
  }
  engine.Service<AppService>().Quit();  // closing the window is the game's quit
}

}  // namespace wm
