#pragma once
// ParticleEffect: a one-shot visual effect on an object. Nothing is drawn
// headless; the game reads how long one burst lasts, to remove copies after it.

#include "platform/core/component.h"

namespace wm {

/// A one-shot particle burst; scene files name it "ParticleEffect".
class ParticleEffect : public Behaviour {
  WM_COMPONENT(ParticleEffect, Behaviour)

  /// Seconds one burst lasts (default 5).
  float duration = 5;

  static void Reflect(TypeInfo<ParticleEffect>& t) { t.Field("duration", &ParticleEffect::duration); }
};

}  // namespace wm
