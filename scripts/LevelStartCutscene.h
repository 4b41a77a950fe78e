#pragma once
// LevelStartCutscene: a short camera shot. While enabled on an active object it
// faces its target every frame and moves by cutSceneType; whoever activates it
// decides how long the shot lasts.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace wm {

/// How the cutscene camera moves each frame (besides facing its target).
enum class CutSceneType : int32_t { none = 0, lerpFwd = 1, lerpBwd = 2, slerp = 3, rotateAround = 4, Animated = 5 };

}  // namespace wm

WM_ENUM(wm::CutSceneType, {"none", 0}, {"lerpFwd", 1}, {"lerpBwd", 2}, {"slerp", 3}, {"rotateAround", 4},
        {"Animated", 5})

namespace wm {

class LevelStartCutscene : public Behaviour {
  WM_COMPONENT(LevelStartCutscene, Behaviour)

  /// Which motion the camera makes (default none).
  CutSceneType cutSceneType = CutSceneType::none;
  /// What the camera faces, approaches or circles; the player when UsePlayerTarget finds one.
  Ref<Transform> Target;
  /// Speed factor of every motion (default 1).
  float Speed = 1;
  /// World distance at or below which lerpFwd and slerp stop (default 0).
  float StopDistance = 0;
  /// Take the object tagged "Player" as Target at start (default false).
  bool UsePlayerTarget = false;
  /// With the player as target, shift the player once by offset at start (default false).
  bool UseLookAt = false;
  /// Read by the level manager: the shot may be skipped (default false).
  bool IsSkipAble = false;
  /// World displacement applied once to the player at start (default zero).
  Vector3 offset;

  /// Fraction of the remaining way the lerp and slerp motions cover per second at Speed 1.
  static constexpr float kLerpRate = 0.1f;
  /// Degrees per second rotateAround turns at Speed 1.
  static constexpr float kOrbitDegreesPerSecond = 10;

  void Start() override;
  void Update() override;

  static void Reflect(TypeInfo<LevelStartCutscene>& t);
};

}  // namespace wm
