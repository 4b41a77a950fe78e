#pragma once
// Camera: a viewpoint. Headless, nothing is drawn; game code switches cameras
// by activating their objects and reads which one is the main camera.

#include "platform/core/component.h"

namespace wm {

class Camera : public Behaviour {
  WM_COMPONENT(Camera, Behaviour)

  /// Vertical field of view in degrees (default 60).
  float fieldOfView = 60;
  /// Draw order among cameras; higher draws later (default 0).
  float depth = 0;
  /// Near clipping distance in metres (default 0.3).
  float nearClipPlane = 0.3f;
  /// Far clipping distance in metres (default 1000).
  float farClipPlane = 1000;

  /// The first enabled camera on an active object tagged "MainCamera", in scene order; null when none.
  static Camera* main();

  static void Reflect(TypeInfo<Camera>& t);
};

}  // namespace wm
