/*
 * Runs the game in an SDL window. OpenPlayScreen starts SDL, refuses a machine without a real
 * display and opens the window. Play then attaches the UI and hands the window's loop two
 * callbacks, one that lets the bot act and one that updates the account and decides whether to go
 * on. SDL, the window and the UI are torn down in the reverse of that order.
 */
#include "app/play_window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "app/autoplayer.h"
#include "app/play.h"
#include "app/play_account.h"
#include "app/trace_hooks.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "platform/core/engine.h"
#include "platform/ui/draw/window_ui.h"
#include "platform/ui/text.h"
#include "platform/window/game_window.h"

namespace wm {

std::unique_ptr<PlayScreen> OpenPlayScreen(const std::filesystem::path& content, std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
  // No desktop to show a window on: say so before SDL probes (and complains about) each driver.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    why = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    return nullptr;
  }
#endif
  // A failure here returns before a PlayScreen exists, so its destructor and SDL_Quit do not run.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  // From here on the screen owns SDL's lifetime, so each early return below also shuts SDL down.
  // The constructor is private, which is why this is not std::make_unique.
  std::unique_ptr<PlayScreen> screen(new PlayScreen());
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
    why = std::string("no display (video driver ") + (driver ? driver : "none") + ")";
    return nullptr;  // ~PlayScreen ends SDL
  }
  GameWindowOptions options;
  options.content = content;
  screen->window_ = GameWindow::Open(options, why);
  if (!screen->window_) return nullptr;
  screen->content_ = content;
  return screen;
}

PlayScreen::PlayScreen() = default;

PlayScreen::~PlayScreen() {
  // The UI was attached to the window, so it has to go first.
  ui_.reset();
  window_.reset();  // the GL context goes before SDL does
  SDL_Quit();
}

namespace {

// The overlay's level lines: the objective in hand and what the countdown shows.
std::vector<std::string> LevelStatus(Engine& e) {
  std::vector<std::string> lines;
  for (LevelManager* lm : e.FindObjectsOfType<LevelManager>())
    lines.push_back("objective: " + (lm->ObjectiveName.empty() ? std::string("(none)") : lm->ObjectiveName) +
                    (lm->UseTimer ? "" : " (no countdown)"));
  for (HUD_PopupManager* hud : e.FindObjectsOfType<HUD_PopupManager>())
    if (Text* t = hud->TimeText.Get()) lines.push_back("countdown: " + t->text);
  // Reached with no lines when the scene has neither a level manager nor a popup manager with a
  // time text, as a menu might.
  if (lines.empty()) lines.push_back("scene: " + e.scenes.activeSceneName());
  return lines;
}

}  // namespace

void PlayScreen::Play(Engine& engine, Autoplayer* bot, PlayAccount& account, const PlayOptions& options) {
  ui_ = std::make_unique<WindowUi>();
  std::string error;
  // A UI that fails to attach is logged and dropped, and the game still runs without it.
  if (!ui_->Attach(*window_, engine, content_, error)) {
    engine.log.Error("the UI cannot draw: " + error);
    ui_.reset();
  } else {
    // The callback holds a reference to the engine and ui_ stays set after Play returns, so the
    // engine must be alive whenever the overlay asks for its status.
    ui_->overlay().status = [&engine] { return LevelStatus(engine); };
  }
  window_->Run(
      engine,
      [&](Engine& e, float) {
        if (bot) bot->Tick(e);
      },
      [&](Engine& e) {
        // The account is updated before the stop checks, so what happened in the last frame is
        // still recorded.
        account.AfterFrame(e);
        if (QuitRequested(e) || (bot && bot->Done(e))) return false;
        // A level of 0 or less means no particular level ends the run.
        if (options.level > 0 && account.HasResult(options.level)) return false;
        return e.time.unscaledTime() < options.maxSeconds;
      });
}

}  // namespace wm
