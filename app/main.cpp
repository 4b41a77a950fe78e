// waymark: plays the campaign, runs scripted playthroughs, checks content, bakes navigation meshes.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplayer.h"
#include "app/bake.h"
#include "app/content_dir.h"
#include "app/play.h"
#include "app/runner.h"
#include "app/script.h"
#include "app/shot.h"
#include "game/register_game.h"
#include "platform/anim/animator.h"
#include "platform/render/camera.h"
#include "platform/scene/content_folder.h"
#include "platform/scene/type_of.h"

namespace {

// Prints the errors to standard output as the command's result. The exit code is 1 for faulty
// content, which differs from the 2 that bad usage gives.
int Check(const std::string& dir) {
  const auto errors = wm::CheckContent(dir);
  for (const auto& e : errors) std::cout << e << "\n";
  if (errors.empty()) std::cout << dir << ": every scene and template is valid\n";
  else std::cout << errors.size() << " error" << (errors.size() == 1 ? "" : "s") << "\n";
  return errors.empty() ? 0 : 1;
}

// The values of the run command's options. An empty string means the option was not given; dataDir
// is optional because its absence selects the in-memory store.
struct RunArgs {
  std::string script, scenes, trace, soundOut;
  std::optional<std::string> dataDir;
  bool autoplay = false;
};

// Returns 2 itself when the script cannot be read or parsed or the trace cannot be opened; after
// that the exit code is the one RunScript reports. The trace is opened only after the script has
// parsed, so a bad script leaves an earlier trace file untouched.
int Run(const RunArgs& a) {
  std::string text;
  if (!wm::ReadTextFile(a.script, text)) {
    std::cerr << "waymark run: cannot read the script " << a.script << "\n";
    return 2;
  }
  wm::Script script;
  try {
    script = wm::ParseScript(text);
  } catch (const wm::ScriptError& e) {
    std::cerr << a.script << ": " << e.what() << "\n";
    return 2;
  }
  wm::RunOptions options;
  // --scenes wins; else the script's own "scenes", relative to the script file.
  if (!a.scenes.empty()) options.scenes = a.scenes;
  else if (script.scenes) options.scenes = std::filesystem::path(a.script).parent_path() / *script.scenes;
  else options.scenes = wm::BundledContentDir();
  options.dataDir = a.dataDir;
  if (!a.soundOut.empty()) options.soundOut = a.soundOut;
  // Declared out here because options.traceOut points at it until RunScript returns; inside the
  // branch below it would be destroyed too early.
  std::ofstream traceFile;
  if (a.trace == "-") {
    options.traceOut = &std::cout;
  } else if (!a.trace.empty()) {
    // Binary mode keeps line ends the same on every platform, and trunc drops what an earlier run
    // wrote.
    traceFile.open(a.trace, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      std::cerr << "waymark run: cannot write the trace " << a.trace << "\n";
      return 2;
    }
    options.traceOut = &traceFile;
  }
  // Owns the bot for the whole run; options hold only a plain pointer to it, so it must outlive
  // the RunScript call.
  std::unique_ptr<wm::Autoplayer> bot;
  if (a.autoplay) {
    bot = wm::MakeAutoplayer({});
    options.autoplayer = bot.get();
  }
  const wm::RunOutcome outcome = wm::RunScript(script, options);
  // Messages go to standard error, which keeps them out of the trace when that is written to
  // standard output with "-".
  for (const auto& m : outcome.messages) std::cerr << (outcome.exitCode == 2 ? "error: " : "failed: ") << m << "\n";
  return outcome.exitCode;
}

}  // namespace

// Declares all commands and options first, then parses, registers the types and runs one command.
// The option variables are bound by reference, so they must stay alive until parse has filled
// them.
static int Main(int argc, char** argv) {
  CLI::App app{"Waymark: a third-person mission game. Without a command, plays the campaign."};
  // Zero or one command is accepted, so at most one of the command tests after parsing is true and
  // none of them means play.
  app.require_subcommand(0, 1);

  wm::PlayOptions play;
  std::optional<std::string> playDataDir;
  CLI::App* playCmd =
      app.add_subcommand("play", "Play the bundled campaign in a window (the autoplay bot plays without one)");
  // play is the default command, so its options also work without the word "play".
  for (CLI::App* target : {&app, playCmd}) {
    // Both targets write to the same variables, so "--level 3" and "play --level 3" both leave 3
    // in play.level.
    target->add_option("--data-dir", playDataDir, "Where the store keeps progress (default: the user's data folder)");
    target->add_option("--level", play.level, "Play level N through the level-select screen")
        ->check(CLI::PositiveNumber);
    target->add_option("--max-seconds", play.maxSeconds, "End the run after this many seconds of play (default 3600)")
        ->check(CLI::PositiveNumber);
    // The leading "!" makes this a negative flag: giving --no-sound stores false, and without it
    // play.sound keeps its default.
    target->add_flag("!--no-sound", play.sound, "Do not open the sound device");
    // The option is kept so that --headless can exclude it; giving both is a usage error instead
    // of the last one winning.
    auto* window = target->add_flag_callback(
        "--window", [&] { play.display = wm::PlayDisplay::Window; },
        "Play in a window (exit 2 when there is no display)");
    target
        ->add_flag_callback(
            "--headless", [&] { play.display = wm::PlayDisplay::Headless; }, "No window: the campaign bot plays")
        ->excludes(window);
    target->add_flag("--bot", play.bot, "In the window, let the campaign bot play (a demo)");
    target->add_option("--trace", play.trace, "Write the trace (JSON Lines, as run --trace) to FILE");
  }

  RunArgs run;
  CLI::App* runCmd = app.add_subcommand(
      "run", "Run a scripted playthrough; exit 0 when its expectations hold, 1 when not, 2 for bad input");
  runCmd->add_option("--script", run.script, "The script (JSON)")->required();
  runCmd->add_option("--scenes", run.scenes, "Content folder (default: the bundled content)");
  runCmd->add_option("--trace", run.trace, "Write the trace (JSON Lines) to FILE, or - for standard output");
  runCmd->add_option("--data-dir", run.dataDir, "Keep the store in this directory (default: in memory)");
  runCmd->add_option("--sound-out", run.soundOut,
                     "Mix the run's sound in step with its frames and write it to FILE (WAV)");
  runCmd->add_flag("--autoplay", run.autoplay, "Let the autoplay bot act every frame between the script's steps");

  wm::ShotOptions shot;
  std::string shotScenes, shotSize = "1280x720";
  CLI::App* shotCmd = app.add_subcommand("shot", "Render one frame of a scripted playthrough to a PNG, offscreen");
  shotCmd->add_option("--script", shot.script, "The script (JSON)")->required();
  shotCmd->add_option("--scenes", shotScenes, "Content folder (default: the bundled content)");
  shotCmd->add_option("--at", shot.at, "Unscaled seconds into the run (default 0: the first frame)")
      ->check(CLI::NonNegativeNumber);
  shotCmd->add_option("--out", shot.out, "The PNG to write")->required();
  shotCmd->add_option("--size", shotSize, "Picture size WxH in pixels (default 1280x720)");

  std::string checkDir;
  CLI::App* checkCmd = app.add_subcommand("check", "Check every scene file and template of a content folder");
  checkCmd->add_option("dir", checkDir, "Content folder (default: the bundled content)");

  std::string bakeDir;
  CLI::App* bakeCmd = app.add_subcommand("bake", "Bake the navigation meshes of a content folder next to its scenes");
  bakeCmd->add_option("dir", bakeDir, "Content folder (default: the bundled content)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help is a success; any usage error is bad input, like a bad script.
    return app.exit(e) == 0 ? 0 : 2;
  }
  // Must come before any command runs, because component types named in scripts are looked up in
  // the registry. Help and usage errors have returned by now and do not need it.
  wm::RegisterAllTypes();

  if (*runCmd) return Run(run);
  if (*bakeCmd)
    return wm::BakeContent(bakeDir.empty() ? wm::BundledContentDir() : std::filesystem::path(bakeDir), std::cout,
                           std::cerr);
  if (*shotCmd) {
    // Both numbers must convert: "1280x720" gives 2, while "1280" gives 1 and is refused. "0x720"
    // converts but fails the range test on its width.
    if (std::sscanf(shotSize.c_str(), "%dx%d", &shot.width, &shot.height) != 2 || shot.width <= 0 || shot.height <= 0 ||
        shot.width > 8192 || shot.height > 8192) {
      std::cerr << "waymark shot: --size must be WxH, each 1..8192, got " << shotSize << "\n";
      return 2;
    }
    shot.scenes = shotScenes.empty() ? wm::BundledContentDir() : std::filesystem::path(shotScenes);
    return wm::RunShot(shot, std::cout, std::cerr);
  }
  if (*checkCmd) return Check(checkDir.empty() ? wm::BundledContentDir().generic_string() : checkDir);
  // Reached both for the word play and for no command at all.
  play.dataDir = playDataDir;
  play.content = wm::BundledContentDir();
  return wm::RunPlay(play, std::cout, std::cerr);
}

// Whatever escapes the commands is a clear message and exit code 2, never an abort.
int main(int argc, char** argv) {
  // Covers exceptions that the try block below cannot see, such as one leaving another thread or a
  // noexcept function. Without the handler these would end in abort.
  std::set_terminate([] {
    std::cerr << "waymark: stopped by an unexpected error";
    // Null when terminate was called with no exception in flight, in which case only the general
    // message is printed.
    if (auto e = std::current_exception()) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& x) {
        std::cerr << ": " << x.what();
      } catch (...) {}
    }
    std::cerr << std::endl;
    // A terminate handler must not return. _Exit ends the process at once with code 2, running no
    // destructors or exit handlers that might depend on broken state.
    std::_Exit(2);
  });
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "waymark: stopped by an unexpected error: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "waymark: stopped by an unexpected error\n";
  }
  // Reached only after one of the handlers above, since the normal path returns the code from
  // Main.
  return 2;
}
