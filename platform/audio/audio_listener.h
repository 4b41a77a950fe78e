#pragma once
// AudioListener: the ears of the scene. Spatial sources are heard from the
// most recently enabled listener still enabled (put one on each camera object:
// the camera switched on last is the one heard from); with none, from the
// main camera.

#include "platform/core/component.h"

namespace wm {

class Engine;

class AudioListener : public Behaviour {
  WM_COMPONENT(AudioListener, Behaviour)

  /// The listener the engine hears from (the latest enabled one still enabled), or null.
  static AudioListener* Current(Engine& engine);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeInfo<AudioListener>&) {}
};

}  // namespace wm
