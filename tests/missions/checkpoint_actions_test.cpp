// Checkpoint actions: what each kind does, when it hands over to the next link
// of its chain, and what the last link of a chain does instead.

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/packages/particle_effect.h"
#include "platform/render/camera.h"
#include "scripts/LevelStartCutscene.h"
#include "tests/missions/mission_fixture.h"
#include "world/NM_Patrol.h"

namespace wm {
namespace {

using testing::MissionTest;

class CheckpointActionsTest : public MissionTest {
 protected:
  void SetUp() override {
    // Set ahead of the base SetUp, so the limit is in place by the time the player and its
    // Animator are created.
    engine.Service<AnimatorSettings>().historyLimit = 256;  // some tests read the player's calls
    MissionTest::SetUp();
  }
  /// A disabled cutscene camera below `cp` (not its first child, which the action removes).
  GameObject* CutsceneCamera(CheckPointSystem* cp) {
    GameObject* cam = Make("ShotCamera", &cp->gameObject());
    // Camera and cutscene start disabled, so a test can tell that the action switched them on.
    cam->AddComponent<Camera>()->SetEnabled(false);
    cam->AddComponent<LevelStartCutscene>()->SetEnabled(false);
    return cam;
  }
  /// A walker as a set-active checkpoint expects it: agent, disabled patrol, animator.
  GameObject* Walker(const std::string& name) {
    GameObject* w = Make(name);
    w->AddComponent<NavMeshAgent>();
    w->AddComponent<NM_Patrol>()->SetEnabled(false);
    w->AddComponent<Animator>();
    return w;
  }
  Animator& PlayerAnim() { return *player->GetComponentInChildren<Animator>(); }
  /// Walks in, presses the action button; the mark is the press.
  void EnterAndPress(CheckPointSystem* cp) {
    Enter(player, cp);
    ASSERT_TRUE(ButtonShown());
    Press();
  }
};

TEST_F(CheckpointActionsTest, SimpleHandsOverAtOnceAndLeavesAtTheEndOfTheFrame) {
  CheckPointSystem* cp = AddCheckpoint("CP1");
  CheckPointSystem* next = AddCheckpoint("CP2", {0, 0, 10});
  Begin();
  Enter(player, cp);
  Press();
  EXPECT_TRUE(Active(next));
  // Removal waits for the end of the frame, so in the frame of the press both links exist and the
  // old one still comes first.
  ASSERT_TRUE(Alive(cp));
  EXPECT_EQ(mission->children().front().get(), &cp->gameObject()) << "still the first child until the frame ends";
  Step(1);
  EXPECT_FALSE(Alive(cp));
  EXPECT_EQ(mission->children().front().get(), &next->gameObject());
  EXPECT_FALSE(ControlsShown()) << "a simple checkpoint leaves the controls hidden";
}

TEST_F(CheckpointActionsTest, EachKindHandsOverAtItsTime) {
  struct Case {
    const char* name;
    std::function<void(CheckpointActionsTest&, CheckPointSystem&)> setup;
    double handover;     // seconds after the press
    bool controlsAfter;  // the action shows the on-screen controls when it hands over
  };
  // Every row configures its own checkpoint and gives the delay from press to handover. Rows with
  // 0 hand over during the press, even where the action itself goes on, as in the early cutscene
  // and the early fader.
  const std::vector<Case> cases = {
      {"ObjectiveTask None, delay 2",
       [](auto&, CheckPointSystem& c) {
         c.checkPointType = CheckPoint::ObjectiveTask;
         c.ObjectiveCompletionDelay = 2;
       },
       2, true},
      {"ObjectiveTask CallAFunction, delay 1.5",
       [](auto&, CheckPointSystem& c) {
         // Counting sets up the function call and its task kind, so the delay is all that is left
         // to set here.
         Counting(&c);
         c.ObjectiveCompletionDelay = 1.5f;
       },
       1.5, true},
      {"ObjectiveTask OnlyAnimation, delay 2.5",
       [](auto&, CheckPointSystem& c) {
         c.checkPointType = CheckPoint::ObjectiveTask;
         c.objectiveTaskType = ObjectiveTaskType::OnlyAnimation;
         c.ObjectiveCompletionDelay = 2.5f;
       },
       2.5, true},
      {"Cutscene, waittime 4",
       [this](auto&, CheckPointSystem& c) {
         c.checkPointType = CheckPoint::Cutscene;
         c.waittime = 4;
         this->CutsceneCamera(&c);
       },
       4, false},
      {"Cutscene, activateearly",
       [this](auto&, CheckPointSystem& c) {
         c.checkPointType = CheckPoint::Cutscene;
         c.waittime = 4;
         c.activateearly = true;
         this->CutsceneCamera(&c);
       },
       0, false},
      {"Dialogue, time 3",
       [this](auto&, CheckPointSystem& c) {
         c.checkPointType = CheckPoint::Dialogue;
         c.time = 3;
         GameObject* d = this->Make("Dialogue");
         d->SetActive(false);
         c.dialogueinput = d;
       },
       3, true},
      {"SetActive",
       [this](auto&, CheckPointSystem& c) {
         c.checkPointType = CheckPoint::SetActive;
         c.Objects.push_back({this->Walker("Walker"), false});
       },
       0, true},
      {"animation, 2 + 3",
       [](auto&, CheckPointSystem& c) {
         c.checkPointType = CheckPoint::animation;
         // The waits before and after the animation add up: 2 + 3 gives the handover at 5 s.
         c.timebeforeanim = 2;
         c.timeafteranim = 3;
       },
       5, true},
      {"fader", [](auto&, CheckPointSystem& c) { c.checkPointType = CheckPoint::fader; }, 1, false},
      {"fader, ACTIVATEBEFORE",
       [](auto&, CheckPointSystem& c) {
         c.checkPointType = CheckPoint::fader;
         c.ACTIVATEBEFORE = true;
       },
       0, false},
  };
  std::vector<std::pair<CheckPointSystem*, CheckPointSystem*>> links;
  for (size_t i = 0; i < cases.size(); ++i) {
    GameObject* chain = Make("Chain" + std::to_string(i));
    // Chains stand 20 m apart along x, so the player is in one zone at a time and cases don't
    // trigger each other.
    const float x = 20.0f * static_cast<float>(i);
    CheckPointSystem* cp = AddCheckpoint("CP" + std::to_string(i), {x, 0, 0}, chain);
    CheckPointSystem* next = AddCheckpoint("Next" + std::to_string(i), {x, 0, 10}, chain);
    cases[i].setup(*this, *cp);
    links.emplace_back(cp, next);
  }
  Begin();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    auto [cp, next] = links[i];
    EnterAndPress(cp);
    // Rows with a delay are checked on both sides of it: 0.02 s before, nothing has been handed
    // over, and 0.05 s after, it has. Rows with 0 have no "before" to look at.
    if (cases[i].handover > 0) {
      EXPECT_FALSE(ControlsShown());
      EXPECT_FALSE(Active(next));
      RunTo(cases[i].handover - 0.02);
      EXPECT_FALSE(Active(next));
      EXPECT_TRUE(Alive(cp));
    }
    RunTo(cases[i].handover + 0.05);  // each wait may end a frame late
    EXPECT_TRUE(Active(next));
    EXPECT_FALSE(Alive(cp));
    EXPECT_EQ(ControlsShown(), cases[i].controlsAfter);
    Leave(player);
    // For example, the fader hands over at 1 s and is still uncovering until 2 s; waiting until
    // 3.5 s keeps that out of the next case.
    RunTo(cases[i].handover + 2.5);  // fades and messages settle before the next case
  }
}

TEST_F(CheckpointActionsTest, ObjectiveTaskReportsItsNameAndAWrongNameStillHandsOver) {
  CheckPointSystem* cp = AddCheckpoint("CP1");
  CheckPointSystem* cp2 = AddCheckpoint("CP2", {0, 0, 10});
  CheckPointSystem* cp3 = AddCheckpoint("CP3", {0, 0, 20});
  for (CheckPointSystem* c : {cp, cp2}) {
    c->checkPointType = CheckPoint::ObjectiveTask;
    c->AutoAction = true;
    c->ObjectiveCompletionDelay = 2;
  }
  cp->ObjectiveName = "First";
  cp2->ObjectiveName = "first";  // not the current objective: ignored by the level manager
  Begin();
  Enter(player, cp);
  // Just short of the 2 s delay: the objective is reported when the delay ends and not on entry.
  RunTo(1.98);
  EXPECT_EQ(lm->ObjectiveCompleted, 0);
  RunTo(2.02);
  EXPECT_EQ(lm->ObjectiveCompleted, 1);
  EXPECT_EQ(lm->ObjectiveName, "Second");
  EXPECT_EQ(Logged("in TaskOK"), 1);
  Enter(player, cp2);
  RunTo(2.02);
  // The count stays at 1 because "first" differs in case from the current objective, yet the chain
  // moves on. Reporting and handing over don't depend on each other.
  EXPECT_EQ(lm->ObjectiveCompleted, 1);
  EXPECT_TRUE(Active(cp3));
  EXPECT_TRUE(ControlsShown());
}

TEST_F(CheckpointActionsTest, PickOrPlaceMovesTurnsAnimatesThenSwapsBeforeItCompletes) {
  // Two runs of the same task: completing at 3 s (the swap at 1.7 s happens) and at
  // 1 s (the handover ends the sequence first), and the last link of a chain
  // completing at 1 s (nothing removes it, so the swap still comes).
  struct Case {
    const char* name;
    float completionDelay;
    bool lastOfChain;
    bool swapHappens;
  };
  const std::vector<Case> cases = {{"completes at 3 s", 3, false, true},
                                   {"completes at 1 s", 1, false, false},
                                   {"last link, completes at 1 s", 1, true, true}};
  // The level starts before the chains exist, so each run below needs its own step for the
  // start-up of its checkpoint.
  Begin();
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    engine.log.Clear();
    GameObject* chain = Make("Chain" + std::to_string(i));
    const float x = 30.0f * static_cast<float>(i);
    CheckPointSystem* cp = AddCheckpoint("Pick", {x, 0, 0}, chain);
    CheckPointSystem* next = c.lastOfChain ? nullptr : AddCheckpoint("After", {x, 0, 10}, chain);
    // A quarter turn, so that turning the player to the checkpoint is visible.
    cp->transform().SetEulerAngles({0, 90, 0});
    cp->checkPointType = CheckPoint::ObjectiveTask;
    cp->objectiveTaskType = ObjectiveTaskType::PickORPlace;
    cp->AutoAction = true;
    cp->PostionToCheckpoint = true;
    cp->RotationToCheckpoint = true;
    // The sequence is a 0.35 s pause after the move, another 0.35 s after the turn, then this
    // delay: 0.35 + 0.35 + 1 puts the swap at 1.7 s. A completion at 1 s falls before it, one at 3
    // s after it.
    cp->ActionDelay = 1;
    cp->ObjectiveCompletionDelay = c.completionDelay;
    cp->ActionAnimationName = "pick";
    GameObject* before = Make("Parcel");
    // The copied effect takes its rotation from this object and its position from the one that
    // replaces it, so the two are given different poses.
    before->transform().SetEulerAngles({0, 45, 0});
    GameObject* after = Make("ParcelPlaced");
    after->transform().SetPosition({x, 3, 0});
    after->SetActive(false);
    // A name per run, so the search for the copy can't pick up an effect of an earlier run.
    const std::string effect = "Sparkle" + std::to_string(i);
    GameObject* sparkle = Make(effect);
    sparkle->SetActive(false);
    sparkle->AddComponent<ParticleEffect>()->duration = 0.5f;
    cp->BeforeActionObject = before;
    cp->AfterActionObject = after;
    cp->ActionParticle = sparkle;
    Step(1);  // start-up of this chain's checkpoint
    // Puts the animator back in a neutral state; otherwise "pick" from the previous run would
    // still be there and the check before 0.7 s would fail.
    PlayerAnim().Play("idle", 0);

    // Walk in off-centre: the task moves the player onto the checkpoint at once.
    player->transform().SetPosition({x + 0.6f, 0, 0.3f});
    Step(1);
    // Times below count from here, one step after the player was put into the zone.
    Mark();
    EXPECT_LT(Vector3::Distance(player->transform().position(), cp->transform().position()), 1e-4f);
    EXPECT_LT(Quaternion::Angle(player->transform().rotation(), cp->transform().rotation()), 0.01f);
    // The task's own turn comes after its move's pause, with its log line.
    RunTo(0.34);
    EXPECT_FALSE(engine.log.Contains("rotated("));
    RunTo(0.36);
    EXPECT_TRUE(engine.log.Contains("rotated("));
    // The animation starts after the second pause, at 0.7 s.
    RunTo(0.68);
    EXPECT_NE(PlayerAnim().CurrentState(0), "pick");
    RunTo(0.72);
    EXPECT_EQ(PlayerAnim().CurrentState(0), "pick");
    RunTo(1.68);
    EXPECT_FALSE(after->activeSelf());
    EXPECT_TRUE(before->activeSelf());
    RunTo(1.76);  // the third wait of the sequence: up to a frame late each
    EXPECT_EQ(after->activeSelf(), c.swapHappens);
    EXPECT_EQ(before->activeSelf(), !c.swapHappens);
    GameObject* copy = nullptr;
    // The original effect stays in the scene, so the copy is the other object with that name.
    // Where the swap is cut off, none may be found.
    engine.ForEachObject([&](GameObject& go) {
      if (go.name == effect && &go != sparkle) copy = &go;
    });
    ASSERT_EQ(copy != nullptr, c.swapHappens);
    if (copy) {
      EXPECT_LT(Vector3::Distance(copy->transform().position(), after->transform().position()), 1e-4f);
      EXPECT_LT(Quaternion::Angle(copy->transform().rotation(), before->transform().rotation()), 0.01f);
      // The pointer is no longer valid once the copy is removed, so its id is kept for the lookup.
      // The copy appears at 1.7 s and lasts 0.5 s, which has it gone by 2.3 s.
      ObjectId copyId = copy->id();
      RunTo(2.3);
      EXPECT_EQ(engine.objects.Get(copyId), nullptr) << "the copy goes after the effect's duration";
    }
    // Runs completing at 1 s are past this point already; the 3 s run still has to get here before
    // its report is counted.
    RunTo(c.completionDelay + 0.02);
    EXPECT_EQ(Logged("in TaskOK"), 1);
    if (next) {
      EXPECT_TRUE(Active(next));
    }
    RunTo(4);
    Leave(player);
    // Destruction takes effect at the end of the frame, hence the step after it.
    engine.Destroy(chain);  // its last link must not fire again
    Step(1);
  }
}

TEST_F(CheckpointActionsTest, PickOrPlaceWithoutAnAnimatorLogsItAndStillSwaps) {
  CheckPointSystem* cp = AddCheckpoint("Pick");
  cp->checkPointType = CheckPoint::ObjectiveTask;
  cp->objectiveTaskType = ObjectiveTaskType::PickORPlace;
  cp->AutoAction = true;
  cp->ActionDelay = 0.5f;
  cp->ObjectiveCompletionDelay = 2;
  GameObject* after = Make("Placed");
  after->SetActive(false);
  cp->AfterActionObject = after;
  // Removed before Begin, so the checkpoint doesn't find an animator from the start.
  engine.Destroy(player->GetComponentInChildren<Animator>());
  Begin();
  Enter(player, cp);
  EXPECT_EQ(Logged("No player Animator"), 1);
  // Neither the position nor the rotation option is set, so the two 0.35 s pauses fall away and
  // the swap follows 0.5 s after entry.
  RunTo(0.52);
  EXPECT_TRUE(after->activeSelf());
}

TEST_F(CheckpointActionsTest, PickOrPlaceAndOnlyAnimationIgnoreAVehicle) {
  for (ObjectiveTaskType task : {ObjectiveTaskType::PickORPlace, ObjectiveTaskType::OnlyAnimation}) {
    GameObject* chain = Make("Chain");
    CheckPointSystem* cp = AddCheckpoint("CP", {0, 0, 0}, chain);
    CheckPointSystem* next = AddCheckpoint("Next", {0, 0, 10}, chain);
    cp->trigger = Trigger::Vehicle;
    cp->checkPointType = CheckPoint::ObjectiveTask;
    cp->objectiveTaskType = task;
    cp->ObjectiveCompletionDelay = 0.5f;
    Step(1);
    // Shown on purpose first, so that finding them hidden at the end means the button press hid
    // them.
    hud->onshowcontrol();
    Enter(vehicle, cp);
    Press();
    // Four times the completion delay: a task that had started would have reported and handed over
    // by now.
    RunTo(2);
    EXPECT_FALSE(Active(next));
    EXPECT_EQ(lm->ObjectiveCompleted, 0);
    EXPECT_EQ(Logged("in TaskOK"), 0);
    EXPECT_FALSE(ControlsShown()) << "the controls stay as the button left them";
    Leave(vehicle, kVehicleAway);
    engine.Destroy(chain);
    Step(1);
  }
}

TEST_F(CheckpointActionsTest, OnlyAnimationPlaysThenCrossFadesAtOnce) {
  CheckPointSystem* cp = AddCheckpoint("CP");
  cp->checkPointType = CheckPoint::ObjectiveTask;
  cp->objectiveTaskType = ObjectiveTaskType::OnlyAnimation;
  cp->AutoAction = true;
  cp->ActionAnimationName = "dig";
  cp->ObjectiveCompletionDelay = 1;
  cp->ObjectiveName = "First";
  Begin();
  // Cleared after Begin, so the history holds just the calls made by the action.
  PlayerAnim().ClearHistory();
  Enter(player, cp);
  const auto& h = PlayerAnim().history();
  // Two calls are expected, a Play and then a cross-fade of 0.1 s on layer 0. An ASSERT, because
  // both entries are indexed next.
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0].kind, AnimatorCallKind::Play);
  EXPECT_EQ(h[1].kind, AnimatorCallKind::CrossFadeInFixedTime);
  EXPECT_EQ(h[1].name, "dig");
  EXPECT_FLOAT_EQ(static_cast<float>(h[1].value), 0.1f);
  EXPECT_EQ(h[1].layer, 0);
  RunTo(1.02);
  EXPECT_EQ(lm->ObjectiveCompleted, 1);
}

TEST_F(CheckpointActionsTest, CallAFunctionSendsAtOnceAndCompletesEvenWithoutAReceiver) {
  CheckPointSystem* cp = Counting(AddCheckpoint("CP"));
  // Nothing receives this message. It costs an error line, but the task still completes after its
  // delay and hands over.
  CheckPointSystem* cp2 = Counting(AddCheckpoint("CP2", {0, 0, 10}), "NobodyHasThis");
  CheckPointSystem* cp3 = AddCheckpoint("CP3", {0, 0, 20});
  for (CheckPointSystem* c : {cp, cp2}) {
    c->AutoAction = true;
    c->ObjectiveCompletionDelay = 1;
  }
  cp->ObjectiveName = "First";
  cp2->ObjectiveName = "Second";
  Begin();
  Enter(player, cp);
  // The message goes out on entry, while the completion waits for the 1 s delay.
  EXPECT_EQ(probe->pings, 1);
  EXPECT_EQ(lm->ObjectiveCompleted, 0);
  RunTo(1.02);
  EXPECT_EQ(lm->ObjectiveCompleted, 1);
  Enter(player, cp2);
  ExpectErrorLine("NobodyHasThis");
  RunTo(1.02);
  EXPECT_EQ(lm->ObjectiveCompleted, 2);
  EXPECT_TRUE(Active(cp3));
}

TEST_F(CheckpointActionsTest, LastLinkStaysPutAndReportsEachTimeItFires) {
  // Two objectives share the name "Lap", so each firing of the one checkpoint matches the current
  // objective and completes one.
  SetObjectives({Objective("Lap", "Lap one", 90), Objective("Lap", "Lap two", 90), Objective("End", "Finish", 90)});
  CheckPointSystem* cp = AddCheckpoint("Lap");
  cp->checkPointType = CheckPoint::ObjectiveTask;
  cp->AutoAction = true;
  cp->ObjectiveName = "Lap";
  cp->ObjectiveCompletionDelay = 0.5f;
  cp->PostionToCheckpoint = true;
  Begin();
  for (int lap = 1; lap <= 2; ++lap) {
    Enter(player, cp);
    // The action placed the player at the centre on entry. Moving off it afterwards would reveal a
    // second placing at completion time.
    player->transform().SetPosition({0.5f, 0, 0.5f});  // still inside, off-centre
    RunTo(0.6);
    EXPECT_EQ(lm->ObjectiveCompleted, lap);
    EXPECT_TRUE(Alive(cp));
    EXPECT_TRUE(Active(cp));
    EXPECT_EQ(player->transform().position(), (Vector3{0.5f, 0, 0.5f})) << "the last link's handover moves nothing";
    Leave(player);
  }
}

TEST_F(CheckpointActionsTest, HandoverPlacesTheColliderAndLogsTheRotation) {
  CheckPointSystem* cp = AddCheckpoint("CP");
  AddCheckpoint("CP2", {0, 0, 10});
  // Half of 180 degrees is 90: the sine gives y = 1 and the cosine w = 0, which comes out of float
  // arithmetic as a tiny negative number and prints as -0.00000.
  cp->transform().SetEulerAngles({0, 180, 0});
  cp->AutoAction = true;
  cp->RotationToCheckpoint = true;
  Begin();
  Enter(player, cp);
  // Once when the action starts (no line), once at the handover (the line).
  int lines = 0;
  // rfind with start position 0 tests for a prefix, so a line that has the word further on is not
  // counted.
  for (const LogEntry& e : engine.log.entries)
    if (e.text.rfind("rotated", 0) == 0) {
      ++lines;
      EXPECT_EQ(e.text, "rotated(0.00000, 1.00000, 0.00000, -0.00000)   (0.00000, 1.00000, 0.00000, -0.00000)")
          << "or the same rotation, as the engine prints it";
    }
  EXPECT_EQ(lines, 1);
}

TEST_F(CheckpointActionsTest, DialogueShowsItsObjectPausesTheCountdownAndRestartsIt) {
  struct Case {
    bool usetimer;
    bool countdownBefore;
    bool countdownAfter;
  };
  // The countdown ends up as the opposite of usetimer, whatever it was before: in the first row it
  // was off and the dialogue still switches it on.
  for (const Case& c : {Case{false, false, true}, Case{false, true, true}, Case{true, true, false}}) {
    SCOPED_TRACE(::testing::Message() << "usetimer " << c.usetimer << ", countdown before " << c.countdownBefore);
    GameObject* chain = Make("Chain");
    CheckPointSystem* cp = AddCheckpoint("Talk", {0, 0, 0}, chain);
    CheckPointSystem* next = AddCheckpoint("Next", {0, 0, 10}, chain);
    GameObject* dialogue = Make("Dialogue");
    dialogue->SetActive(false);
    // The dialogue object is destroyed when its time is up, so it is looked up by id afterwards
    // and not through the pointer.
    const ObjectId dialogueId = dialogue->id();
    cp->checkPointType = CheckPoint::Dialogue;
    cp->AutoAction = true;
    cp->dialogueinput = dialogue;
    cp->time = 3;
    cp->usetimer = c.usetimer;
    Step(1);
    // "ok hy" is logged once when the dialogue opens and once when it closes; clearing here lets
    // the counts start from 0 in each case.
    engine.log.Clear();
    lm->UseTimer = c.countdownBefore;
    Enter(player, cp);
    EXPECT_TRUE(dialogue->activeSelf());
    EXPECT_FALSE(lm->UseTimer);
    EXPECT_FALSE(ControlsShown());
    EXPECT_EQ(Logged("ok hy"), 1);
    RunTo(2.98);
    EXPECT_TRUE(dialogue->activeSelf());
    RunTo(3.02);
    EXPECT_EQ(engine.objects.Get(dialogueId), nullptr);
    EXPECT_EQ(Logged("ok hy"), 2);
    EXPECT_EQ(lm->UseTimer, c.countdownAfter);
    EXPECT_TRUE(Active(next));
    EXPECT_TRUE(ControlsShown());
    // Switched off again so that the countdown doesn't run on through the clean-up into the next
    // case.
    lm->UseTimer = false;
    Leave(player);
    engine.Destroy(chain);
    Step(1);
  }
}

TEST_F(CheckpointActionsTest, DialogueAtTheEndOfAChainRunsAgainWithoutItsRemovedObject) {
  CheckPointSystem* cp = AddCheckpoint("Talk");
  GameObject* dialogue = Make("Dialogue");
  dialogue->SetActive(false);
  cp->checkPointType = CheckPoint::Dialogue;
  cp->AutoAction = true;
  cp->dialogueinput = dialogue;
  cp->time = 1;
  Begin();
  // The first pass destroys the dialogue object, so the second one runs with an empty reference.
  // It must still hide the controls, wait, and give them back.
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    Enter(player, cp);
    EXPECT_FALSE(ControlsShown());
    EXPECT_FALSE(lm->UseTimer);
    RunTo(1.05);
    EXPECT_TRUE(ControlsShown()) << "the player gets the controls back";
    EXPECT_TRUE(lm->UseTimer);
    Leave(player);
  }
  // Two passes with two lines each, so the second pass ran through to its end.
  EXPECT_EQ(Logged("ok hy"), 4);
}

TEST_F(CheckpointActionsTest, SetActiveSetsTheWalkersGoing) {
  CheckPointSystem* cp = AddCheckpoint("CP");
  AddCheckpoint("CP2", {0, 0, 10});
  GameObject* w1 = Make("Walker1");
  GameObject* w2 = Make("Walker2");
  for (GameObject* w : {w1, w2}) {
    w->AddComponent<NavMeshAgent>();
    w->AddComponent<NM_Patrol>()->SetEnabled(false);
    w->AddComponent<Animator>();
  }
  cp->checkPointType = CheckPoint::SetActive;
  cp->AutoAction = true;
  // The two entries differ in their flag, and both walkers must start patrolling and walking all
  // the same.
  cp->Objects = {{w1, false}, {w2, true}};
  Begin();
  Enter(player, cp);
  for (GameObject* w : {w1, w2}) {
    EXPECT_TRUE(w->GetComponent<NM_Patrol>()->enabled());
    EXPECT_TRUE(w->GetComponent<Animator>()->GetBool("walk"));
  }
}

TEST_F(CheckpointActionsTest, AnimationCrossFadesOnLayerOneAfterTheFirstWait) {
  CheckPointSystem* cp = AddCheckpoint("CP");
  cp->checkPointType = CheckPoint::animation;
  cp->AutoAction = true;
  cp->animationname = "wave";
  cp->timebeforeanim = 2;
  cp->timeafteranim = 3;
  Begin();
  Enter(player, cp);
  RunTo(1.98);
  // This kind plays on layer 1, unlike the objective tasks, which use layer 0. No request there
  // yet means the first wait holds the animation back.
  EXPECT_EQ(PlayerAnim().LastRequest(1), nullptr);
  RunTo(2.02);
  const AnimatorStateRequest* r = PlayerAnim().LastRequest(1);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->state, "wave");
  EXPECT_EQ(r->kind, AnimatorCallKind::CrossFadeInFixedTime);
  EXPECT_FLOAT_EQ(r->transition, 0.1f);
}

TEST_F(CheckpointActionsTest, FaderCoversForASecondAndUncoversEvenAfterAnEarlyHandover) {
  Begin();
  for (bool before : {false, true}) {
    SCOPED_TRACE(before ? "ACTIVATEBEFORE" : "after the fade");
    GameObject* chain = Make("Chain");
    CheckPointSystem* cp = AddCheckpoint("Fade", {0, 0, 0}, chain);
    CheckPointSystem* next = AddCheckpoint("Next", {0, 0, 10}, chain);
    cp->checkPointType = CheckPoint::fader;
    cp->AutoAction = true;
    cp->ACTIVATEBEFORE = before;
    // RunTo counts from the mark, so without a new one the second round would measure from the
    // entry of the first.
    Mark();
    RunTo(3);  // the level's opening fade is over
    ASSERT_FLOAT_EQ(Fader().coverFraction(), 0);
    Enter(player, cp);
    // With ACTIVATEBEFORE the next link is active on entry, and the checkpoint is gone at the end
    // of that frame. The fade has to finish without it.
    EXPECT_EQ(Active(next), before);
    // The cover rises from 0 to 1 in the first second and falls back in the next, so it is at one
    // half at 0.5 s and again at 1.5 s.
    RunTo(0.5);
    EXPECT_NEAR(Fader().coverFraction(), 0.5f, 0.03f);
    RunTo(1.0);
    EXPECT_NEAR(Fader().coverFraction(), 1, 0.03f);
    RunTo(1.02);
    EXPECT_TRUE(Active(next));
    RunTo(1.5);
    EXPECT_NEAR(Fader().coverFraction(), 0.5f, 0.03f);
    RunTo(2.04);
    EXPECT_FLOAT_EQ(Fader().coverFraction(), 0);
    Leave(player);
    engine.Destroy(chain);
  }
}

TEST_F(CheckpointActionsTest, CutsceneRunsItsCameraUntilTheHandoverRemovesIt) {
  CheckPointSystem* cp = AddCheckpoint("Shot");
  AddCheckpoint("Next", {0, 0, 10});
  cp->checkPointType = CheckPoint::Cutscene;
  cp->AutoAction = true;
  cp->waittime = 4;
  GameObject* cam = CutsceneCamera(cp);
  // The camera is a child of the checkpoint and goes with it at the handover, so later checks use
  // its id.
  ObjectId camId = cam->id();
  Begin();
  Enter(player, cp);
  EXPECT_TRUE(cam->GetComponent<Camera>()->enabled());
  EXPECT_TRUE(cam->GetComponent<LevelStartCutscene>()->enabled());
  RunTo(3.98);
  EXPECT_NE(engine.objects.Get(camId), nullptr);
  RunTo(4.02);
  EXPECT_EQ(engine.objects.Get(camId), nullptr);
}

TEST_F(CheckpointActionsTest, EarlyHandoverKeepsTheShotRunningForItsWaittime) {
  CheckPointSystem* cp = AddCheckpoint("Shot");
  CheckPointSystem* next = AddCheckpoint("Next", {0, 0, 10});
  cp->checkPointType = CheckPoint::Cutscene;
  cp->AutoAction = true;
  cp->activateearly = true;
  cp->waittime = 4;
  GameObject* cam = CutsceneCamera(cp);
  // A position of its own, to show that the camera keeps its place in the world when it is taken
  // out of its parent.
  cam->transform().SetPosition({3, 4, 5});
  ObjectId camId = cam->id();
  Begin();
  Enter(player, cp);
  EXPECT_TRUE(Active(next));
  // Lets the frame end, which removes the checkpoint; a camera still below it would be removed as
  // well.
  Step(1);
  EXPECT_FALSE(Alive(cp));
  ASSERT_NE(engine.objects.Get(camId), nullptr) << "the shot outlives its checkpoint";
  EXPECT_EQ(cam->parent(), nullptr);
  EXPECT_EQ(cam->transform().position(), (Vector3{3, 4, 5}));
  EXPECT_TRUE(cam->activeInHierarchy());
  EXPECT_TRUE(cam->GetComponent<LevelStartCutscene>()->enabled());
  // The one child left is the next link. Had the camera been moved up into the mission, it would
  // count as a link of the chain.
  EXPECT_EQ(mission->children().size(), 1u) << "the camera joins no chain";
  RunTo(3.98);
  EXPECT_NE(engine.objects.Get(camId), nullptr);
  // The detached camera is removed when its 4 s are over, so it doesn't stay behind in the scene.
  RunTo(4.02);
  EXPECT_EQ(engine.objects.Get(camId), nullptr);
}

TEST_F(CheckpointActionsTest, EarlyCutsceneAtTheEndOfAChainKeepsItsCamera) {
  CheckPointSystem* cp = AddCheckpoint("Shot");
  cp->checkPointType = CheckPoint::Cutscene;
  cp->AutoAction = true;
  cp->activateearly = true;
  cp->waittime = 1;
  GameObject* cam = CutsceneCamera(cp);
  Begin();
  Enter(player, cp);
  // Three times the waittime. With no next link there is no handover, so the camera is neither
  // detached nor removed, and it keeps running.
  RunTo(3);
  EXPECT_EQ(cam->parent(), &cp->gameObject());
  EXPECT_TRUE(cam->GetComponent<LevelStartCutscene>()->isActiveAndEnabled());
}

TEST_F(CheckpointActionsTest, AKindOutsideTheListOnlyHidesPlacesAndRemovesTheFirstChild) {
  CheckPointSystem* cp = AddCheckpoint("Odd");
  CheckPointSystem* next = AddCheckpoint("Next", {0, 0, 10});
  // Writes the raw number 9 into the field by name, a value no kind in the enum has.
  testing::SetEditorEnum(*cp, "checkPointType", 9);
  cp->PostionToCheckpoint = true;
  // The fixture gives a checkpoint a child of its own, and that first child is what the action
  // removes.
  GameObject* marker = cp->gameObject().children().front().get();
  ObjectId markerId = marker->id();
  Begin();
  Enter(player, cp);
  // Off-centre but still in the zone, so the jump back to the origin shows that the press placed
  // the player.
  player->transform().SetPosition({0.4f, 0, 0});
  Press();
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(player->transform().position(), (Vector3{0, 0, 0}));
  Step(1);
  EXPECT_EQ(engine.objects.Get(markerId), nullptr);
  EXPECT_TRUE(Alive(cp));
  // No case handles the value, so nothing hands over: the checkpoint stays and its chain waits
  // there.
  EXPECT_FALSE(Active(next));
}

}  // namespace
}  // namespace wm
