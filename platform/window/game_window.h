#pragma once
// GameWindow: the game in a desktop window (and, later, on a phone's screen).
//
// One loop, one frame at a time:
//   1. events: each hook sees every event first and may take it (an overlay that
//      wants the mouse); then the window's own (close, resize, minimise, F12) and
//      the input (SdlInput);
//   2. the frame: real seconds since the last one, clamped at kMaxFrameSeconds
//      (a stall, a drag of the window), into Engine::Frame;
//   3. the picture (FramePresenter: 3D, passes after it, the fader's cover,
//      overlays), an F12 screenshot read before the swap, the swap (vsync);
//   4. a wait when the game asks for fewer frames a second than the display gives.
// Minimised, the game pauses as on a phone: no frames run until it is restored,
// and the time away does not count. Closing the window is the game's quit.
//
// Open after SDL_Init(SDL_INIT_VIDEO); destroy before SDL_Quit.

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/frame_presenter.h"
#include "platform/window/gl_window.h"
#include "platform/window/sdl_input.h"

namespace wm {

class Engine;

/// Longest real frame time handed to the engine, seconds.
inline constexpr float kMaxFrameSeconds = 0.1f;

struct GameWindowOptions {
  WindowOptions window;
  std::filesystem::path content;            ///< where textures and meshes are read from
  std::filesystem::path screenshots = ".";  ///< where F12 saves pictures
  /// The UI surface the canvases are laid out on, pixels; 0 (the default) follows the drawable,
  /// and the canvas scaler fits the UI to it.
  int surfaceWidth = 0, surfaceHeight = 0;
};

class GameWindow {
 public:
  /// Takes an SDL event before the game; true when it used it up.
  using EventHook = std::function<bool(const SDL_Event&)>;
  /// Called around each frame with the real seconds it covers.
  using FrameHook = std::function<void(Engine&, float dt)>;

  /// Opens the window and its renderer; null with `error` when it cannot.
  static std::unique_ptr<GameWindow> Open(const GameWindowOptions& options, std::string& error);

  /// Hooks that see SDL events first, in the order added.
  void AddEventHook(EventHook hook) { eventHooks_.push_back(std::move(hook)); }
  /// Where the UI layer and overlays add their passes.
  FramePresenter& presenter() { return presenter_; }
  GlWindow& gl() { return *window_; }

  /// Runs frames of `engine` until the window closes or `keepGoing` (checked after each
  /// frame) says no. `beforeFrame` runs before each Engine::Frame (a bot acts there).
  void Run(Engine& engine, const FrameHook& beforeFrame, const std::function<bool(Engine&)>& keepGoing);

  /// Asked before each frame whether to run it (a developer overlay's pause and single step);
  /// the picture is drawn either way.
  void SetFrameGate(std::function<bool()> gate) { frameGate_ = std::move(gate); }

  /// Saves the next frame's picture as a PNG (what F12 does); its path is logged.
  void RequestScreenshot() { screenshotWanted_ = true; }
  /// Frames drawn so far.
  uint64_t frames() const { return frames_; }

 private:
  GameWindow() = default;
  void PollEvents(Engine& engine);
  void UpdateSizes(Engine& engine);
  void SaveScreenshot(Engine& engine);

  GameWindowOptions options_;
  std::unique_ptr<GlWindow> window_;
  FramePresenter presenter_;
  SdlInput input_;
  std::vector<EventHook> eventHooks_;
  std::function<bool()> frameGate_;
  int drawW_ = 0, drawH_ = 0;
  bool closed_ = false, minimised_ = false, screenshotWanted_ = false;
  uint64_t frames_ = 0;
};

}  // namespace wm
