#pragma once
// `play` in a window: SDL's video, the game window and its loop, for a person
// (or the bot, as a demo). The start-up reads top to bottom in OpenPlayScreen.

#include <filesystem>
#include <memory>
#include <string>

namespace wm {

class Autoplayer;
class Engine;
class GameWindow;
class PlayAccount;
class WindowUi;
struct PlayOptions;

/// The window `play` runs in. Ends SDL when destroyed.
class PlayScreen {
 public:
  ~PlayScreen();
  /// Runs the game in the window until it closes, the game quits, the bot (if any) is done,
  /// level N has a result, or the options' time is up.
  void Play(Engine& engine, Autoplayer* bot, PlayAccount& account, const PlayOptions& options);
  GameWindow& window() { return *window_; }

 private:
  friend std::unique_ptr<PlayScreen> OpenPlayScreen(const std::filesystem::path&, std::string&);
  PlayScreen();
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<WindowUi> ui_;  // canvases, touch, immediate GUI, F1 overlay, hot reload
  std::filesystem::path content_;
};

/// Opens the window when a display is there; null with `why` when there is none
/// (SDL falls back to its offscreen driver silently: that counts as none).
std::unique_ptr<PlayScreen> OpenPlayScreen(const std::filesystem::path& content, std::string& why);

}  // namespace wm
