#pragma once
// Transponder: a chain link that moves the player. When the player enters, the
// screen covers over 1 s; at 0.5 s the player is put at TargetLocation and the
// two environments swap; at 1 s the next link takes over and the screen
// uncovers over 1 s. As the last link it stays and runs again on every entry.

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/sched/sequence.h"

namespace wm {

class LevelManager;

class Transponder : public Behaviour {
  WM_COMPONENT(Transponder, Behaviour)

  /// Seconds of each fade.
  static constexpr float kFadeSeconds = 1;
  /// Seconds from the fade's start to the move, and from the move to the handover.
  static constexpr float kHalfFadeSeconds = 0.5f;

  /// Where the player is put: position and rotation. Editor-set.
  Ref<Transform> TargetLocation;
  /// The level manager on the object tagged "GameManager" (which also carries the HUD), taken at start.
  Ref<LevelManager> LM;
  /// The environment shown before the first pass. Editor-set.
  Ref<GameObject> OldEnv;
  /// The environment shown after the first pass. Editor-set.
  Ref<GameObject> NewEnv;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  /// Activates the next sibling and removes this link at the end of the frame; nothing for the last link.
  void ActivateNext();
  /// The pass for one entering collider (see above).
  Sequence Transpond(Ref<Collider> other);

  static void Reflect(TypeInfo<Transponder>& t);

 private:
  void SwapEnvironments();
};

}  // namespace wm
