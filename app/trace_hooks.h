#pragma once
// Puts a trace behind an engine: every listener the engine and its packages
// offer feeds one event kind (log, error, timescale, scene, pref, cue, ad, url,
// quit, share). Install after the store and before the first scene loads.

#include <vector>

namespace wm {

class Engine;
class Trace;

/// How the platform stand-ins behave in this run.
struct PlatformSetup {
  /// Placements with a rewarded video ready.
  std::vector<int> adsReady;
  /// Real seconds from showing a rewarded video to its completion (default 5).
  double rewardedSeconds = 5;
  /// What the platform reports as isMobilePlatform (default false).
  bool mobile = false;
};

/// Installs the off-device ads, app service and Android bridge as set up, and hooks every
/// listener to `trace`. The trace must outlive the engine (removals at shutdown still log).
void InstallTraceHooks(Engine& engine, Trace& trace, const PlatformSetup& setup);

/// True once the game asked the app to quit.
bool QuitRequested(Engine& engine);

}  // namespace wm
