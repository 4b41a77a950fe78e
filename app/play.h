#pragma once
// `waymark play`: the bundled campaign from the main menu (or one level through
// the level-select screen), with the store of the data directory keeping
// progress. In a window a person plays (or, with --bot, watches the bot play);
// without a display the autoplay bot plays headless. Prints the account of the
// road and the table.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace wm {

/// Where `play` runs.
enum class PlayDisplay {
  Auto,      ///< a window when a display is there, else headless
  Window,    ///< a window, or exit 2 when there is no display
  Headless,  ///< no window: the bot plays
};

struct PlayOptions {
  PlayDisplay display = PlayDisplay::Auto;
  /// In a window: the campaign bot plays (a demo); headless it always does.
  bool bot = false;
  /// Writes the trace (JSON Lines, as `run --trace`) to this file; empty: none.
  std::string trace;
  std::filesystem::path content;
  /// Data directory; none: the user's data folder.
  std::optional<std::string> dataDir;
  /// Level to play (1-based); 0 plays from the main menu.
  int level = 0;
  /// Longest run, unscaled seconds (default an hour); the bot may end it sooner.
  double maxSeconds = 3600;
  /// Unscaled seconds per frame (default 1/60).
  float dt = 1.0f / 60.0f;
  /// Open the sound device (default true); without one the game is silent either way.
  bool sound = true;
};

/// Plays; returns the exit code (0, or 2 when the content is missing or bad, a window was asked
/// for and cannot open, or the trace cannot be written; the reason on `err`).
int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace wm
