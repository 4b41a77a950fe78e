#include "app/play.h"

#include <optional>
#include <string>

#include "app/autoplayer.h"
#include "app/play_account.h"
#include "app/run_error.h"
#include "app/session.h"
#include "platform/audio/device/sound_device.h"
#include "platform/scene/content_folder.h"
#include "platform/scene/scene_file_error.h"

namespace wm {

namespace {
// The level-select screen's scene, where `--level` starts.
constexpr const char* kLevelSelectScene = "levelselecion";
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

  SessionSetup setup;
  setup.content = options.content;
  setup.dataDir = options.dataDir;
  setup.defaultDataDir = true;
  Session session(setup, nullptr);
  Engine& engine = session.engine();
  engine.log.capture = false;  // a long run keeps nothing it does not print
  session.trace().keep = false;
  // Sound: one call; no device is one warning on the way in and a silent game.
  engine.log.echo = true;
  std::unique_ptr<SoundDevice> sound = options.sound ? StartSound(engine, options.content / "audio") : nullptr;
  engine.log.echo = false;
  PlayAccount account(out);
  session.trace().AddObserver([&](const Json& e) { account.OnEvent(e, engine); });

  // A scene that cannot load would leave the game on the screen before it: say why and stop.
  std::optional<std::string> loadFailure;
  engine.scenes.AddFailedListener([&](const std::string&, const std::string& line) {
    if (!loadFailure) loadFailure = line;
  });
  PlayGoal goal{options.level};
  std::unique_ptr<Autoplayer> bot = MakeAutoplayer(goal);
  try {
    session.LoadFirstScene(options.level > 0 ? kLevelSelectScene : "Menu");
  } catch (const std::exception& e) {
    err << "waymark play: " << e.what() << "\n";
    return 2;
  }
  const double eps = options.dt * 1e-3;
  while (!loadFailure && engine.time.unscaledTime() + eps < options.maxSeconds) {
    bot->Tick(engine);
    engine.Frame(options.dt);
    account.AfterFrame(engine);
    if (QuitRequested(engine) || bot->Done(engine)) break;
    if (options.level > 0 && account.HasResult(options.level)) break;
  }
  if (!loadFailure && engine.time.unscaledTime() + eps >= options.maxSeconds)
    out << "[" << options.maxSeconds << " s] time is up\n";
  account.Finish(engine);
  if (loadFailure) {
    err << "waymark play: " << *loadFailure << "\n";
    return 2;
  }
  return 0;
}

}  // namespace wm
