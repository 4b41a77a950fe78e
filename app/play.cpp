#include "app/play.h"

#include <fstream>
#include <optional>
#include <string>

#include "app/autoplayer.h"
#include "app/play_account.h"
#include "app/play_window.h"
#include "app/run_error.h"
#include "app/session.h"
#include "platform/audio/device/sound_device.h"
#include "platform/scene/content_folder.h"
#include "platform/scene/scene_file_error.h"

namespace wm {

namespace {
// The level-select screen's scene, where `--level` starts.
constexpr const char* kLevelSelectScene = "levelselecion";

// The headless road: the bot plays frame after frame of fixed length.
void PlayHeadless(Engine& engine, Autoplayer& bot, PlayAccount& account, const PlayOptions& options,
                  const std::optional<std::string>& loadFailure, std::ostream& out) {
  const double eps = options.dt * 1e-3;
  while (!loadFailure && engine.time.unscaledTime() + eps < options.maxSeconds) {
    bot.Tick(engine);
    engine.Frame(options.dt);
    account.AfterFrame(engine);
    if (QuitRequested(engine) || bot.Done(engine)) break;
    if (options.level > 0 && account.HasResult(options.level)) break;
  }
  if (!loadFailure && engine.time.unscaledTime() + eps >= options.maxSeconds)
    out << "[" << options.maxSeconds << " s] time is up\n";
}
}  // namespace

int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  const auto menu = options.content / "scenes" / "Menu.json";
  if (!std::filesystem::is_regular_file(menu, ec)) {
    err << "waymark play: the bundled campaign is missing: " << menu.generic_string()
        << " not found (set WAYMARK_CONTENT to a content folder)\n";
    return 2;
  }
  const auto errors = CheckContent(options.content);
  for (const auto& e : errors) err << e << "\n";
  if (!errors.empty()) return 2;

  // The screen first: without one (or when asked) the bot plays headless.
  std::unique_ptr<PlayScreen> screen;
  if (options.display != PlayDisplay::Headless) {
    std::string why;
    screen = OpenPlayScreen(options.content, why);
    if (!screen && options.display == PlayDisplay::Window) {
      err << "waymark play: no window: " << why << "\n";
      return 2;
    }
  }
  std::ofstream traceFile;
  if (!options.trace.empty()) {
    traceFile.open(options.trace, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      err << "waymark play: cannot write the trace " << options.trace << "\n";
      return 2;
    }
  }

  SessionSetup setup;
  setup.content = options.content;
  setup.dataDir = options.dataDir;
  setup.defaultDataDir = true;
  Session session(setup, traceFile.is_open() ? &traceFile : nullptr);
  Engine& engine = session.engine();
  engine.log.capture = false;  // a long run keeps nothing it does not print
  session.trace().keep = false;
  // Sound: one call; no device is one warning on the way in and a silent game.
  engine.log.echo = true;
  std::unique_ptr<SoundDevice> sound = options.sound ? StartSound(engine, options.content / "audio") : nullptr;
  engine.log.echo = false;
  PlayAccount account(out);
  session.trace().AddObserver([&](const Json& e) { account.OnEvent(e, engine); });

  // A scene that cannot load would leave the game on the screen before it: say why and stop
  // (in a window the loading screen says so and the player closes it).
  std::optional<std::string> loadFailure;
  engine.scenes.AddFailedListener([&](const std::string&, const std::string& line) {
    if (!loadFailure) loadFailure = line;
  });
  PlayGoal goal{options.level};
  std::unique_ptr<Autoplayer> bot = (!screen || options.bot) ? MakeAutoplayer(goal) : nullptr;
  try {
    session.LoadFirstScene(options.level > 0 ? kLevelSelectScene : "Menu");
  } catch (const std::exception& e) {
    err << "waymark play: " << e.what() << "\n";
    return 2;
  }
  if (screen) screen->Play(engine, bot.get(), account, options);
  else PlayHeadless(engine, *bot, account, options, loadFailure, out);
  account.Finish(engine);
  if (loadFailure) {
    err << "waymark play: " << *loadFailure << "\n";
    return 2;
  }
  return 0;
}

}  // namespace wm
