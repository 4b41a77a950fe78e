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

  static void Reflect(TypeInfo<KitFollowCamera>& t) {
    t.Field("target", &KitFollowCamera::target)
        .Field("initialPitch", &KitFollowCamera::initialPitch)
        .Field("initialYaw", &KitFollowCamera::initialYaw);
  }
};

}  // namespace wm
