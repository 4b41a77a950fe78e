#pragma once
// Gait: tells an animator how fast its character really moves over the ground,
// measured from the object's own motion, so walk and run clips play at the
// rate that keeps the feet from sliding - whatever moved it (the character
// controller, a navigation agent, a script, the bot).

#include <string>

#include "platform/anim/animator.h"
#include "platform/core/component.h"

namespace wm {

class Gait : public Behaviour {
  WM_COMPONENT(Gait, Behaviour)

  /// The animator told (default: the first one on this object or below).
  Ref<Animator> animator;
  /// Float parameter set to the ground speed, m/s (default "speed").
  std::string parameter = "speed";
  /// How quickly the reported speed follows the measured one, per second (default 12).
  float response = 12;

  /// Horizontal speed last reported, m/s.
  float speed() const { return speed_; }

  void OnEnable() override;
  void LateUpdate() override;

  static void Reflect(TypeInfo<Gait>& t);

 private:
  Vector3 last_{};
  bool haveLast_ = false;
  float speed_ = 0;
};

}  // namespace wm
