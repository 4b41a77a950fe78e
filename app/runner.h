#pragma once
// RunScript: a scripted playthrough from the first frame to its end, then its
// expectations. Exit codes: 0 every expectation holds, 1 some do not, 2 the
// script or the scenes are bad (or a step named something that is not there).

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/script.h"

namespace wm {

class Autoplayer;
class Engine;

/// Longest a script that runs until the game quits may run, unscaled seconds.
inline constexpr double kQuitWaitLimit = kScriptQuitWait;

struct RunOptions {
  /// Content folder the scenes come from; it is checked first.
  std::filesystem::path scenes;
  /// Data directory of the store; none keeps it in memory.
  std::optional<std::string> dataDir;
  /// Receives the trace lines as they happen (optional).
  std::ostream* traceOut = nullptr;
  /// Called every frame after the steps due (optional; `run --autoplay`).
  Autoplayer* autoplayer = nullptr;
  /// Mixes the run's sound in step with its frames (each frame's unscaled time in samples) and
  /// writes it here as a WAV file (optional; `run --sound-out`).
  std::optional<std::filesystem::path> soundOut;
  /// Called once before the first scene loads (optional; a window installs its GUI painter).
  std::function<void(Engine&)> beforeStart;
  /// Called after every frame with the engine (optional; a window draws it, `shot` takes its picture).
  std::function<void(Engine&)> afterFrame;
  /// Ends the run after the first frame at or past this many unscaled seconds, without
  /// checking expectations (optional; `shot`). The end is reported to `afterFrame` first.
  std::optional<double> stopAt;
};

struct RunOutcome {
  int exitCode = 0;
  /// Errors (exit 2) or failed expectations (exit 1), one a line.
  std::vector<std::string> messages;
};

/// Runs the script. Component types must be registered (RegisterAllTypes).
RunOutcome RunScript(const Script& script, const RunOptions& options);

}  // namespace wm
