#pragma once
// A small world for engine tests: a fresh engine, fixed frames, captured log.

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace wm::testing {

class EngineTest : public ::testing::Test {
 protected:
  Engine engine;
  static constexpr float kDt = 1.0f / 60.0f;

  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    return engine.CreateGameObject(name, parent);
  }
  void Frames(int n, float dt = kDt) { engine.RunFrames(n, dt); }
  /// Runs frames until `seconds` of game time have passed.
  void Seconds(double seconds, float dt = kDt) { engine.RunForGameTime(seconds, dt); }
};

}  // namespace wm::testing
