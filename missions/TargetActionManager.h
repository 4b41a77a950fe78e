#pragma once
// TargetActionManager: a zone that makes the characters and props around it
// react when the player walks in - animation flags, patrols set going, one
// object swapped for another. It reports nothing and hands over nothing; every
// entry of the player runs the reaction again.

#include <cstdint>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/sched/sequence.h"

namespace wm {

class TargetActionManager : public Behaviour {
  WM_COMPONENT(TargetActionManager, Behaviour)

  /// The reaction kind of a target zone.
  enum class TriggerType : int32_t {
    Player = 0,
    Animal = 1,
    NPC = 2,
    Enemy = 3,
    Ball = 4,
    Food = 5,
    Dog = 6,
    Cat = 7,
    key = 8
  };

  /// Objects switched on or off, or whose NM_Patrol is enabled; the kind fixes the indices. Editor-set.
  std::vector<Ref<GameObject>> ActivateAction;
  /// The reaction kind (default Player). Editor-set.
  TriggerType triggerType = TriggerType::Player;
  /// Animators whose bool parameters the reaction sets. Editor-set.
  std::vector<Ref<Animator>> ObjectAnimators;

  /// Seconds animator 0 stays "happy" after the animals start running.
  static constexpr float kHappySeconds = 1;
  /// Seconds from a Food entry to its object swap.
  static constexpr float kFoodSwapSeconds = 0.1f;

  void OnTriggerEnter(Collider& other) override;

  /// Animal: 1 s later animator 0 walks and stops being happy.
  Sequence AnimStart();
  /// Food: 0.1 s later object 0 is swapped for object 1.
  Sequence PlayerAnimFood();

  static void Reflect(TypeInfo<TargetActionManager>& t);

 private:
  /// ActivateAction[i]; a missing entry or object is a broken scene (MissingReference).
  GameObject& Target(size_t i) const;
  /// ObjectAnimators[i], likewise.
  Animator& Anim(size_t i) const;
  void SwapObjects();
};

}  // namespace wm

WM_ENUM(wm::TargetActionManager::TriggerType, {"Player", 0}, {"Animal", 1}, {"NPC", 2}, {"Enemy", 3}, {"Ball", 4},
        {"Food", 5}, {"Dog", 6}, {"Cat", 7}, {"key", 8})
