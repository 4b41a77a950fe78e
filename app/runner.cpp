#include "app/runner.h"

#include <cmath>

#include "app/autoplayer.h"
#include "app/expectations.h"
#include "app/run_error.h"
#include "app/session.h"
#include "app/step_driver.h"
#include "app/watch.h"
#include "platform/audio/sound_settings.h"
#include "platform/audio/sound_system.h"
#include "platform/audio/wav_file.h"
#include "platform/packages/vehicle_settings.h"
#include "platform/scene/content_folder.h"
#include "platform/scene/scene_file_error.h"

namespace wm {

namespace {

RunOutcome Bad(std::string message) { return RunOutcome{2, {std::move(message)}}; }

// The script's vehicle settings go on top of the scene's, whenever the package first reads them.
void ApplyVehicleSettings(Engine& engine, const ScriptVehicleSettings& v) {
  if (!v.enterExitVehicleKey && !v.keepEnginesAlive && !v.controllerType) return;
  engine.Service<VehicleSettingsService>().overrides = [v](VehicleSettings& s) {
    if (v.enterExitVehicleKey) s.enterExitVehicleKey = *ParseKeyCode(*v.enterExitVehicleKey);
    if (v.keepEnginesAlive) s.keepEnginesAlive = *v.keepEnginesAlive;
    if (v.controllerType) {
      const EnumMember* m = DescOf<VehicleControllerType>().FindMember(*v.controllerType);
      s.controllerType = static_cast<VehicleControllerType>(m->value);
    }
  };
}

}  // namespace

RunOutcome RunScript(const Script& script, const RunOptions& options) {
  std::vector<std::string> contentErrors = CheckContent(options.scenes);
  if (!contentErrors.empty()) return RunOutcome{2, std::move(contentErrors)};

  SessionSetup setup;
  setup.content = options.scenes;
  setup.dataDir = options.dataDir;
  setup.seed = script.seed;
  setup.prefs = script.prefs;
  setup.platform = PlatformSetup{script.adsReady, script.rewardedSeconds, script.mobile};

  // Declared before the session, so the engine (and its shutdown) ends first.
  std::optional<Watcher> watcher;
  try {
    watcher.emplace(script.watch);
  } catch (const RunError& e) {
    return Bad(e.what());
  }
  Session session(setup, options.traceOut);
  Engine& engine = session.engine();
  ApplyVehicleSettings(engine, script.vehicle);
  if (options.beforeStart) options.beforeStart(engine);
  // Offline sound (before the first scene, whose sources start playing as it loads): the mixer
  // renders each frame's real time as it passes, as a device would.
  std::shared_ptr<SoundSystem> sound;
  std::optional<StereoWavWriter> wav;
  std::vector<float> block;
  uint64_t mixedFrames = 0;
  if (options.soundOut) {
    sound = std::make_shared<SoundSystem>(options.scenes / "audio");
    InstallSound(engine, sound);
    ApplyStoredSoundSetting(engine);
    wav.emplace(*options.soundOut);
    if (!wav->ok()) return Bad("cannot write the sound to " + options.soundOut->generic_string());
  }
  auto mixUpTo = [&](double seconds) {
    const auto want = static_cast<uint64_t>(std::llround(seconds * kMixRate));
    if (!sound || want <= mixedFrames) return;
    block.resize(2 * (want - mixedFrames));  // one frame's worth: grows once, then is reused
    sound->Render(block.data(), static_cast<int>(want - mixedFrames));
    wav->Append(block.data(), want - mixedFrames);
    mixedFrames = want;
  };

  try {
    session.LoadFirstScene(script.start);
  } catch (const RunError& e) {
    return Bad(e.what());
  } catch (const SceneFileError& e) {
    return Bad(e.what());
  }
  watcher->Check(engine, session.trace());

  StepDriver driver(engine, session.trace(), script.dt);
  // Float frame times add up in a double: a step is due a hair before its exact time.
  const double eps = script.dt * 1e-3;
  size_t next = 0;
  std::vector<std::string> failed;
  while (true) {
    const double now = engine.time.unscaledTime();
    while (next < script.steps.size() && script.steps[next].at <= now + eps) {
      const ScriptStep& step = script.steps[next++];
      try {
        driver.Run(step);
      } catch (const RunError& e) {
        return Bad(step.Describe() + " at " + Json(std::round(now * 1000) / 1000).dump() + " s: " + e.what());
      }
    }
    if (script.untilQuit) {
      if (QuitRequested(engine)) break;
      if (now + eps >= kQuitWaitLimit) {
        failed.push_back("the game did not ask to quit within " + Json(kQuitWaitLimit).dump() + " s");
        break;
      }
    } else if (now + eps >= script.untilTime) {
      break;
    }
    driver.BeforeFrame(script.dt);
    if (options.autoplayer) options.autoplayer->Tick(engine);
    // Up to this frame's time, before its cues: a cue starts at the time the trace gives it.
    mixUpTo(engine.time.unscaledTime() + script.dt);
    driver.StampComingFrame(script.dt);
    engine.Frame(script.dt);
    watcher->Check(engine, session.trace());
    if (options.afterFrame) options.afterFrame(engine);
    if (options.stopAt && engine.time.unscaledTime() + eps >= *options.stopAt) return RunOutcome{};
  }
  mixUpTo(engine.time.unscaledTime());
  if (wav && !wav->Close()) failed.push_back("cannot write the sound to " + options.soundOut->generic_string());

  for (std::string& m : CheckExpectations(script.expect, session.trace().events())) failed.push_back(std::move(m));
  return RunOutcome{failed.empty() ? 0 : 1, std::move(failed)};
}

}  // namespace wm
