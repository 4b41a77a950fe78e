#pragma once
// Lvl3scr: 16 seconds into level 3, shows the quiz and starts a camera shot.

#include "platform/core/component.h"
#include "platform/sched/sequence.h"

namespace wm {

class Lvl3scr : public Behaviour {
  WM_COMPONENT(Lvl3scr, Behaviour)

  /// Activated when the wait is over. Editor-set.
  Ref<GameObject> quizgame;
  /// Not touched by the script. Editor-set.
  Ref<GameObject> teacher;
  /// Carries a disabled LevelStartCutscene that the script enables. Editor-set.
  Ref<GameObject> cam;

  /// Seconds of game time from start to the quiz.
  static constexpr float kQuizDelaySeconds = 16;

  /// Starts startg().
  void Start() override;
  /// Waits kQuizDelaySeconds, activates quizgame, enables cam's LevelStartCutscene.
  Sequence startg();

  static void Reflect(TypeInfo<Lvl3scr>& t);
};

}  // namespace wm
