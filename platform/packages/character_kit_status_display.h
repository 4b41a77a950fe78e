#pragma once
// Character kit: what a character's status looks like in the world - a health
// bar over its head that empties with its health and turns to face the camera,
// and a flinch ("Hit" on the animator's gesture layer) each time it is hurt.
//
// The bar's fill is a pivot at the bar's left end whose x scale is the health
// left as a fraction of the most it had.

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/packages/character_kit_status.h"

namespace wm {

class KitStatusDisplay : public Behaviour {
  WM_COMPONENT(KitStatusDisplay, Behaviour)

  /// The status shown (default: the one on this object).
  Ref<KitStatus> status;
  /// The whole bar, turned to face the camera (optional).
  Ref<Transform> bar;
  /// The fill pivot, scaled along x by the health left (optional).
  Ref<Transform> fill;
  /// Animator that flinches on a hit (default: the first one on this object or below).
  Ref<Animator> animator;
  /// State played on a hit, on layer 1 (default "Hit").
  std::string hitState = "Hit";

  /// Health that fills the bar: the most seen (default: the health at enable).
  float fullHealth() const { return full_; }

  void OnEnable() override;
  void LateUpdate() override;

  static void Reflect(TypeInfo<KitStatusDisplay>& t);

 private:
  float full_ = 0, last_ = 0;
};

}  // namespace wm
