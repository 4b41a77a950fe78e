#pragma once
// EventCamera: the closing shot of a level. Circles a point above its target on a
// level circle and keeps facing it. The turn is per frame (RotateSpeed × time
// scale degrees), not per second, so it turns faster at higher frame rates.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wm {

class Transform;

class EventCamera : public Behaviour {
  WM_COMPONENT(EventCamera, Behaviour)

  /// Optional; the camera takes its world position and rotation at start. Editor-set.
  Ref<Transform> StartPoint;
  /// What the shot is about. Editor-set.
  Ref<Transform> Target;
  /// World offset from Target's position to the point circled and faced. Editor-set.
  Vector3 Offset;
  /// Degrees turned per frame at time scale 1; negative turns the other way. Editor-set.
  float RotateSpeed = 0;

  void Start() override;
  /// Orbits the point (taken afresh, so a moving target is followed), then faces it.
  void Update() override;

  static void Reflect(TypeInfo<EventCamera>& t);

 private:
  bool reportedNoTarget_ = false;
};

}  // namespace wm
