#pragma once
// StepDriver: carries out a script's steps on a running engine. Most act at
// once (a click is queued for the frame's UI phase, a key edge for its input
// phase); walk and drive go on over the following frames until they arrive or
// their `within` runs out, and a tap's key-up waits for the next frame.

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
  StepDriver(Engine& engine, Trace& trace) : engine_(engine), trace_(trace) {}

  /// Carries out one step now. Throws RunError when the step names nothing that is there.
  void Run(const ScriptStep& step);
  /// Before each frame: releases last frame's taps, moves the walkers and drivers on.
  void BeforeFrame(float dt);
  /// Walks and drives still under way.
  size_t ongoing() const { return motions_.size(); }

 private:
  struct Motion {
    ScriptStep step;
    ObjectId object;
    double deadline = 0;  // unscaled seconds
    bool car = false;     // steered through a car controller's input axes
    bool braking = false; // a car that arrived, held on the brake until it stands
    bool brakeHeld = false;  // Space is down for this car
  };
  void SetBrake(Motion& m, bool on);
  void StartMotion(const ScriptStep& step);
  bool Advance(Motion& m, float dt);  // false once finished

  Engine& engine_;
  Trace& trace_;
  std::vector<Motion> motions_;
  std::vector<int> tapsToRelease_;   // key codes
  std::set<std::string> heldAxes_;
};

}  // namespace wm
