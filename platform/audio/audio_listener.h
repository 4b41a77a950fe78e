#pragma once
// AudioListener: the ears of the scene. Spatial sources are heard from the
// latest enabled listener; a scene without one hears from its main camera.

#include "platform/core/component.h"

namespace wm {

class Engine;

class AudioListener : public Behaviour {
  WM_COMPONENT(AudioListener, Behaviour)

  /// The listener the engine hears from (the latest enabled one), or null.
  static AudioListener* Current(Engine& engine);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeInfo<AudioListener>&) {}
};

}  // namespace wm
