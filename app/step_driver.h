#pragma once
// StepDriver: carries out a script's steps on a running engine. Steps run
// between frames; walk and drive go on over the following frames until they
// arrive or their `within` runs out, and a tap's key-up waits for the next frame.
//
// Where each action takes effect (its `step` event carries that frame's clock):
// - call, damage, probe: at once, between frames (stamped with the frame just run);
// - click: the next frame's UI phase;
// - key, hold, release: the next frame's input phase (a tap is down in that frame
//   and up in the one after);
// - walk, drive: the next frame (the first stride is taken just before it);
// - move: the next physics step (the frame that runs it), where triggers see the
//   new place; its game time is that step's.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/script.h"
#include "platform/core/object.h"

namespace wm {

class Engine;
class Trace;

/// Walking speed of a scripted walk, metres per second of game time.
inline constexpr float kScriptWalkSpeed = 3.0f;
/// Speed of a scripted drive when the vehicle has no car controller, metres per second.
inline constexpr float kScriptDriveFallbackSpeed = 10.0f;
/// A walk (or a drive without a car controller) has arrived this near its point, metres (ground plane).
inline constexpr float kArrival = 0.001f;
/// A drive through the car controller has arrived this near its point, metres (ground plane).
inline constexpr float kCarArrival = 2.0f;

class StepDriver {
 public:
  /// `dt`: the script's unscaled seconds per frame.
  StepDriver(Engine& engine, Trace& trace, float dt) : engine_(engine), trace_(trace), lastDt_(dt) {}

  /// Carries out one step now. Throws RunError when the step names nothing that is there.
  void Run(const ScriptStep& step);
  /// Before each frame: releases last frame's taps, moves the walkers and drivers on.
  void BeforeFrame(float dt);
  /// Walks and drives still under way.
  size_t ongoing() const { return motions_.size(); }
  /// Just before each frame of `dt` unscaled seconds: writes the `step` events of the steps
  /// that take effect in it, stamped with its clock.
  void StampComingFrame(float dt);

 private:
  struct PendingStamp {
    Json fields;
    uint64_t frame = 0;    // the frame the step takes effect in
    bool physics = false;  // at that frame's first physics step (its game time)
  };
  void StampStep(const ScriptStep& step);
  struct Motion {
    ScriptStep step;
    ObjectId object;
    double deadline = 0;     // unscaled seconds
    bool car = false;        // steered through a car controller's input axes
    bool braking = false;    // a car that arrived, held on the brake until it stands
    bool brakeHeld = false;  // Space is down for this car
  };
  void SetBrake(Motion& m, bool on);
  void StartMotion(const ScriptStep& step);
  bool Advance(Motion& m, float dt);  // false once finished

  Engine& engine_;
  Trace& trace_;
  std::vector<Motion> motions_;
  std::vector<int> tapsToRelease_;  // key codes
  std::set<std::string> heldAxes_;
  std::vector<PendingStamp> stamps_;
  float lastDt_;
};

}  // namespace wm
