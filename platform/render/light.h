#pragma once
// Light: the sun (directional) or a lamp (point).
//
// A directional light shines along its object's forward (+Z) axis, so a sun is
// an object rotated like "euler": [50, -30, 0]. The first enabled directional
// light of the scene is the sun: it casts the one shadow map and carries the
// scene's ambient colour.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wm {

/// Kinds of light.
enum class LightType { Directional, Point };

}  // namespace wm

WM_ENUM(wm::LightType, {"Directional", 0}, {"Point", 1})

namespace wm {

class Light : public Behaviour {
  WM_COMPONENT(Light, Behaviour)

  /// Directional (default) or Point; "lightType" in scene files ("type" names the component).
  LightType type = LightType::Directional;
  /// Colour of the light (default white).
  Color color = Color::white();
  /// Brightness factor (default 1).
  float intensity = 1;
  /// The scene's ambient light, read from the sun (default a cool grey-blue).
  Color ambientColor{0.35f, 0.38f, 0.45f, 1};
  /// Point lights: reach in metres (default 10).
  float range = 10;
  /// Directional lights: whether it casts the shadow map (default true).
  bool shadows = true;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeInfo<Light>& t);
};

}  // namespace wm
