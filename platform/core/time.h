#pragma once
// Game time of one engine. Every wait in the game is in scaled game time, so
// the time scale (1 normally, 0.001 paused) stretches them all.

#include <cstdint>
#include <functional>
#include <vector>

namespace wm {

class Time {
 public:
  /// Scale of game time to real time (default 1).
  float timeScale() const { return timeScale_; }
  /// Sets the scale; negative values are taken as 0. Listeners hear every change.
  void SetTimeScale(float value);
  void AddTimeScaleListener(std::function<void(float)> l) { listeners_.push_back(std::move(l)); }

  /// Seconds of game time this frame (the fixed step inside FixedUpdate).
  float deltaTime() const { return inFixedStep ? fixedDeltaTime : deltaTime_; }
  /// Seconds of real time this frame.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Game time since the engine started, seconds.
  double time() const { return inFixedStep ? fixedTime_ : time_; }
  /// Real time since the engine started, seconds.
  double unscaledTime() const { return unscaledTime_; }
  /// Game time of the last physics step.
  double fixedTime() const { return fixedTime_; }
  /// Frames begun so far (the first frame is 1).
  uint64_t frameCount() const { return frameCount_; }

  /// Physics step in seconds of game time (default 0.02).
  float fixedDeltaTime = 0.02f;
  /// Most physics steps one frame runs (default 8). After a longer frame the rest of the lag is
  /// dropped, so a slow device slows the game down instead of spiralling into ever longer frames.
  int maxPhysicsStepsPerFrame = 8;
  /// Frame-rate target asked for by the game (-1: platform default). Stored only.
  int targetFrameRate = -1;
  /// True while FixedUpdate and the physics step run.
  bool inFixedStep = false;

 private:
  friend class Engine;
  float timeScale_ = 1;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  uint64_t frameCount_ = 0;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace wm
