#pragma once
// `waymark play`: the bundled campaign from the main menu (or one level through
// the level-select screen), played by the autoplay bot, with the store of the
// data directory keeping progress. Prints the account of the road and the table.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace wm {

struct PlayOptions {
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

/// Plays; returns the exit code (0, or 2 when the content is missing or bad, the reason on `err`).
int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace wm
