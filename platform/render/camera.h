#pragma once
// Camera: a viewpoint. Game code switches cameras by activating their objects
// and reads which one is the main camera; the renderer draws from that one.

#include "platform/core/component.h"
#include "platform/core/math.h"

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
  /// The sky's horizon colour where nothing is drawn (default a light sky blue).
  Color clearColor{0.70f, 0.83f, 0.95f, 1};

  /// The enabled camera of the greatest depth on an active object tagged "MainCamera" (of equal
  /// depths the first in scene order); null when none.
  static Camera* main();

  static void Reflect(TypeInfo<Camera>& t);
};

}  // namespace wm
