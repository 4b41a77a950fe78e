#pragma once
// Session: one engine set up the way `run` and `play` need it - content folder,
// store, seed, platform stand-ins and every trace listener - ready for its first scene.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/trace.h"
#include "app/trace_hooks.h"
#include "platform/core/engine.h"

namespace wm {

struct SessionSetup {
  /// Content folder (scenes/, templates/).
  std::filesystem::path content;
  /// Data directory of the durable store; none keeps the store in memory.
  std::optional<std::string> dataDir;
  /// Use the user's data folder when dataDir is not given (play keeps progress; run does not).
  bool defaultDataDir = false;
  /// The engine's random seed (default 1).
  uint64_t seed = 1;
  /// Store contents written before the first frame (not traced).
  Json prefs = Json::object();
  PlatformSetup platform;
};

class Session {
 public:
  /// Builds the engine; `traceOut` (optional) receives the trace lines.
  Session(const SessionSetup& setup, std::ostream* traceOut);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// Loads the first scene now; throws RunError when the content has no such scene.
  void LoadFirstScene(const std::string& name);

  Trace& trace() { return trace_; }
  Engine& engine() { return engine_; }

 private:
  Trace trace_;  // first: it outlives the engine, whose shutdown still logs
  Engine engine_;
};

}  // namespace wm
