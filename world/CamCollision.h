#pragma once
// CamCollision: keeps a third-person camera in front of walls. The camera is a
// child of a pivot that follows the player; its scene offset from the pivot
// fixes the direction it sits in. Every frame a line from the pivot to the
// farthest allowed point finds the first obstacle, and the camera slides
// along that direction to 87 % of the way to it (never closer than
// minDistance, never farther than maxDistance).

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wm {

class CamCollision : public Behaviour {
  WM_COMPONENT(CamCollision, Behaviour)

  /// Share of the way to an obstacle the camera stops at, short of its surface.
  static constexpr float kObstacleFraction = 0.87f;

  /// Closest the camera may come to the pivot, metres. Editor-set.
  float minDistance = 0;
  /// Distance from the pivot when nothing is in the way, metres. Editor-set.
  float maxDistance = 0;
  /// Speed of the slide toward the wanted distance, per second. Editor-set.
  float smooth = 0;
  /// Unit direction from the pivot to the camera, pivot space; set at start.
  Vector3 dollyDir{};
  /// Not used.
  Vector3 dollyDirAdust{};
  /// The wanted distance of the current frame, metres.
  float distance = 0;

  void Start() override;
  void Update() override;

  static void Reflect(TypeInfo<CamCollision>& t);
};

}  // namespace wm
