#pragma once
// RenderSettings: the sky and the fog of a scene (optional; at most one active).
//
// Without one the renderer takes the main camera's clear colour as the horizon
// and built-in top colour and fog.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace wm {

class RenderSettings : public Component {
  WM_COMPONENT(RenderSettings, Component)

  /// The sky straight up (default a deep blue).
  Color skyTopColor{0.30f, 0.50f, 0.82f, 1};
  /// The sky at the horizon (default a light sky blue).
  Color skyHorizonColor{0.70f, 0.83f, 0.95f, 1};
  /// What distant surfaces fade into (default the horizon's blue).
  Color fogColor{0.70f, 0.83f, 0.95f, 1};
  /// Metres from the camera where fog begins (default 60).
  float fogStart = 60;
  /// Metres where fog covers everything; 0 = no fog (default 250).
  float fogEnd = 250;

  static void Reflect(TypeInfo<RenderSettings>& t);
};

}  // namespace wm
