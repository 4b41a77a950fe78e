#pragma once
// Character kit: the third-person follow camera on the player's camera object.
// A real kit derives from KitFollowCamera and overrides SetTarget.

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace wm {

/// Keeps the camera behind its target; the stand-in keeps the target and angles only.
class KitFollowCamera : public Behaviour {
  WM_COMPONENT(KitFollowCamera, Behaviour)

  /// What the camera follows (unset until told).
  Ref<Transform> target;
  /// Pitch the camera starts at, degrees (default 0).
  float initialPitch = 0;
  /// Yaw the camera starts at, degrees (default 0).
  float initialYaw = 0;

  /// Turn round the target the player asked for (a drag on the screen), degrees, on top of
  /// the initial angles; pitch stays within +-60. Run time only.
  float orbitYaw = 0, orbitPitch = 0;
  /// Turns the camera round its target by a drag's worth of degrees.
  void Orbit(float yawDegrees, float pitchDegrees) {
    orbitYaw += yawDegrees;
    orbitPitch = Clamp(orbitPitch + pitchDegrees, -60.0f, 60.0f);
  }

  /// Makes the camera follow `t`.
  virtual void SetTarget(Transform* t) { target = Ref<Transform>(t); }

  // Each frame, after the game has moved the target, the camera swings round behind the
  // target's heading (at `turnSpeed`), looks down at the start pitch plus `tilt` (plus the
  // orbit) from a pivot above the target's head, and stands `distance` behind it - nearer
  // when a solid collider is in the way, so it never looks from inside a wall. The first
  // frame it places itself at once.

  /// Metres from the pivot to the camera when nothing is in the way (default 5.5).
  float distance = 5.5f;
  /// Height of the pivot above the target's origin, metres (default 1.2).
  float pivotHeight = 1.2f;
  /// Degrees the view looks down, added to the start pitch (default 14).
  float tilt = 14;
  /// Degrees per second the camera swings toward behind the target (default 150; 0 keeps the start yaw).
  float turnSpeed = 150;
  /// Closest the camera comes to the pivot when something is in the way, metres (default 1).
  float minDistance = 1;
  /// The heading the camera has swung to, degrees (before the orbit).
  float yaw = 0;

  void OnEnable() override { placed_ = false; }
  void LateUpdate() override;

  static void Reflect(TypeInfo<KitFollowCamera>& t);

 private:
  bool placed_ = false;
};

}  // namespace wm
