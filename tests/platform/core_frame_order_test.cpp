// The order of one frame and where Start falls in it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"

namespace wm {
namespace {

using testing::EngineTest;

// Components have no way to reach the fixture, so they write through this pointer. It is set just
// between SetUp and TearDown, because the fixture's log is destroyed before the engine in its base
// class.
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// Takes part in every phase of the frame once.
class EveryPhase : public Behaviour {
  WM_COMPONENT(EveryPhase, Behaviour)
  void Start() override {
    Note("Start");
    // What Start sets going here comes due in the following frame, the delayed call with its delay
    // of 0 included. That is why the phase test runs one frame, clears the log and checks the
    // second.
    StartSequence(AfterWait());
    StartSequence(AtEndOfFrame());
    Invoke("Delayed", 0);
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void Delayed() { Note("delayed call"); }
  Sequence AfterWait() {
    co_await NextFrame();
    Note("sequence");
  }
  Sequence AtEndOfFrame() {
    co_await NextFrame();
    // The first wait reaches the next frame, the second the end of that frame, after the GUI
    // calls.
    co_await EndOfFrame();
    Note("end of frame");
  }
  // Invoke finds the method by this text, so it must match the name used in Start.
  static void Reflect(TypeInfo<EveryPhase>& t) { t.Method("Delayed", &EveryPhase::Delayed); }
};

class Late : public Behaviour {
  WM_COMPONENT(Late, Behaviour)
  void Awake() override { Note("late.Awake"); }
  void Start() override { Note("late.Start"); }
  void FixedUpdate() override { Note("late.FixedUpdate"); }
  void Update() override { Note("late.Update"); }
  void LateUpdate() override { Note("late.LateUpdate"); }
};

// Adds a Late component to its object from the first FixedUpdate or Update it gets.
class Adder : public Behaviour {
  WM_COMPONENT(Adder, Behaviour)
  bool inFixed = false;
  // Without this flag a frame with two physics steps, or a second frame, would add another Late.
  bool added = false;
  void FixedUpdate() override {
    if (inFixed) Add();
  }
  void Update() override {
    if (!inFixed) Add();
  }
  void Add() {
    if (added) return;
    added = true;
    // Noted before the component is added, so the log shows that Awake runs inside AddComponent.
    Note("add");
    gameObject().AddComponent<Late>();
  }
};

class Labelled : public Behaviour {
  WM_COMPONENT(Labelled, Behaviour)
  std::string label;
  void Update() override { Note(label); }
};

class FrameOrderTest : public EngineTest {
 protected:
  std::vector<std::string> log;
  void SetUp() override {
    g_log = &log;
    // The tests choose their frame lengths by this step: a first frame of 0.01 s has no physics
    // step, 0.02 s has one and 0.04 s has two.
    engine.time.fixedDeltaTime = 0.02f;
  }
  void TearDown() override { g_log = nullptr; }
};

TEST_F(FrameOrderTest, PhasesRunInTheFrameOrder) {
  // The engine calls these hooks at fixed places in the frame; each just leaves a note, so its
  // place shows between the component calls.
  engine.navigationStep = [](float) { Note("navigation"); };
  engine.physicsStep = [](float) { Note("physics"); };
  engine.uiEvents = [] { Note("ui events"); };
  engine.guiBegin = [] { Note("gui begin"); };
  engine.guiEnd = [] { Note("gui end"); };
  Make("All")->AddComponent<EveryPhase>();
  Frames(1, 0.02f);
  log.clear();
  Frames(1, 0.02f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"FixedUpdate", "navigation", "physics", "ui events", "Update", "sequence",
                                      "delayed call", "LateUpdate", "gui begin", "OnGUI", "gui end", "end of frame"}));
}

TEST_F(FrameOrderTest, FirstFrameStartsBeforeThePhysicsSteps) {
  Make("All")->AddComponent<EveryPhase>();
  Frames(1, 0.04f);  // two physics steps
  // Stops the test if the log is too short, since begin() + 4 would then be past its end.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ((std::vector<std::string>(log.begin(), log.begin() + 4)),
            (std::vector<std::string>{"Start", "FixedUpdate", "FixedUpdate", "Update"}));
}

TEST_F(FrameOrderTest, ComponentAddedDuringUpdateStartsAtTheNextStartPoint) {
  Make("A")->AddComponent<Adder>();
  Frames(1, 0.01f);  // no physics step this frame
  EXPECT_EQ(log, (std::vector<std::string>{"add", "late.Awake"})) << "no Start or LateUpdate in the frame it was added";
  log.clear();
  // With the 0.01 s of the first frame the clock reaches 0.03 s, enough for one step of 0.02 s, so
  // late.FixedUpdate appears once.
  Frames(1, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST_F(FrameOrderTest, ComponentAddedDuringAPhysicsStepStartsBeforeTheNextStep) {
  // Setting the flag after AddComponent is in time, because Adder reads it no earlier than the
  // first frame.
  Make("A")->AddComponent<Adder>()->inFixed = true;
  Frames(1, 0.04f);
  // The first of the two steps adds Late, which takes no part in that step. Its Start comes before
  // the second step, so late.FixedUpdate is noted once, not twice.
  EXPECT_EQ(log, (std::vector<std::string>{"add", "late.Awake", "late.Start", "late.FixedUpdate", "late.Update",
                                           "late.LateUpdate"}));
}

TEST_F(FrameOrderTest, StartNeverRunsInsideActivationOrEnabling) {
  GameObject* go = Make("A");
  go->SetActive(false);
  auto* late = go->AddComponent<Late>();
  // Disabled does not hold back Awake for good: the log has one Awake and no Start once object and
  // component are both on.
  late->SetEnabled(false);
  go->SetActive(true);
  late->SetEnabled(true);
  EXPECT_EQ(log, std::vector<std::string>{"late.Awake"});
  Frames(1, 0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(FrameOrderTest, DisabledBeforeItsStartPointItStartsOnlyWhenEnabledAgain) {
  auto* late = Make("A")->AddComponent<Late>();
  late->SetEnabled(false);
  // The Start that is due neither runs nor gets lost while the component is disabled, however many
  // frames pass.
  Frames(2, 0.01f);
  EXPECT_EQ(log, std::vector<std::string>{"late.Awake"});
  late->SetEnabled(true);
  Frames(1, 0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(FrameOrderTest, UpdatesFollowSceneOrderDepthFirstThenComponentOrder) {
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  GameObject* a1 = Make("a1", a);
  // Components are added in another order than the expected one, to show that the tree decides:
  // "a" with both its components, then its child "a1", then "b".
  b->AddComponent<Labelled>()->label = "b";
  a1->AddComponent<Labelled>()->label = "a1";
  a->AddComponent<Labelled>()->label = "a#1";
  a->AddComponent<Labelled>()->label = "a#2";
  Frames(1, 0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"a#1", "a#2", "a1", "b"}));
  log.clear();
  // "b" moves ahead of "a" and takes over "a1". The next pass follows the new tree, so "a1" now
  // runs before the components of "a".
  b->transform().SetSiblingIndex(0);
  a1->transform().SetParent(&b->transform());
  Frames(1, 0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a1", "a#1", "a#2"}));
}

// An Update that switches later components on or off: the change holds in the same pass,
// whether it disables, enables, deactivates or wakes what comes after it.
class Switcher : public Behaviour {
  WM_COMPONENT(Switcher, Behaviour)
  std::function<void()> act;
  void Update() override {
    Note("switch");
    // The exchange empties act before the call, so the change is made once and later updates just
    // leave the note.
    if (act) std::exchange(act, nullptr)();
  }
};

TEST_F(FrameOrderTest, ChangesMadeDuringAPassHoldForTheRestOfThatPass) {
  struct Case {
    const char* what;
    std::function<void(Labelled& later, GameObject& laterObject)> act;
    std::vector<std::string> firstFrame;
  };
  const Case cases[] = {
      {"disable", [](Labelled& l, GameObject&) { l.SetEnabled(false); }, {"switch", "before"}},
      {"deactivate", [](Labelled&, GameObject& go) { go.SetActive(false); }, {"switch", "before"}},
      {"enable again", [](Labelled& l, GameObject&) { l.SetEnabled(true); }, {"switch", "before", "later"}},
      {"activate again", [](Labelled&, GameObject& go) { go.SetActive(true); }, {"switch", "before", "later"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's own engine runs no frames in this test, so the shared log receives notes from
    // this world alone.
    Engine fresh;  // a world of its own per case
    GameObject* first = fresh.CreateGameObject("first");
    auto* sw = first->AddComponent<Switcher>();
    fresh.CreateGameObject("second")->AddComponent<Labelled>()->label = "before";
    GameObject* third = fresh.CreateGameObject("third");
    auto* later = third->AddComponent<Labelled>();
    later->label = "later";
    // Gets the first frame out of the way, so that the frame checked below shows the effect of the
    // switch and not of a first Start.
    fresh.RunFrames(1, 0.01f);  // everything started
    // The name of a case also picks its setup: with "again" in it the later component begins
    // switched off. Renaming a case can therefore change what it tests.
    const bool switchesBack = std::string(c.what).find("again") != std::string::npos;
    if (switchesBack) {
      if (std::string(c.what) == "enable again") later->SetEnabled(false);
      else third->SetActive(false);
    }
    log.clear();
    // The lambda refers to locals of this iteration; it runs inside the RunFrames below, while
    // they still exist.
    sw->act = [&] { c.act(*later, *third); };
    fresh.RunFrames(1, 0.01f);
    EXPECT_EQ(log, c.firstFrame);
  }
}

}  // namespace
}  // namespace wm

namespace wm {
namespace {

class CountsSteps : public Behaviour {
  WM_COMPONENT(CountsSteps, Behaviour)
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

// A frame of 2 s would need 100 steps of 0.02 s: the engine runs the cap, drops the rest of the
// lag (keeping the step grid) and says so once.
TEST_F(FrameOrderTest, LongFramesRunAtMostTheStepCapAndWarnOnce) {
  auto* c = Make("A")->AddComponent<CountsSteps>();
  // Counts over the whole log, so the second call would also see a warning repeated by the second
  // long frame.
  auto warnings = [&] {
    int n = 0;
    for (auto& e : engine.log.entries)
      n += e.level == LogLevel::Warning && e.text.find("physics steps") != std::string::npos;
    return n;
  };
  Frames(1, 2.0f);
  EXPECT_EQ(c->steps, engine.time.maxPhysicsStepsPerFrame);
  EXPECT_EQ(warnings(), 1);
  // The physics clock ends less than one step behind the game clock and not ahead of it, although
  // far fewer steps were run than the frame was long. The rest was dropped, not put off.
  EXPECT_GT(engine.time.fixedTime() + engine.time.fixedDeltaTime, engine.time.time());
  EXPECT_LE(engine.time.fixedTime(), engine.time.time());
  Frames(1, 2.0f);
  EXPECT_EQ(c->steps, 2 * engine.time.maxPhysicsStepsPerFrame);
  EXPECT_EQ(warnings(), 1);
  c->steps = 0;
  // 50 frames of 0.02 s make 1 s, so exactly 50 steps. Lag carried over from the long frames would
  // show as extra steps.
  Frames(50, 0.02f);  // caught up: one step a frame again
  EXPECT_EQ(c->steps, 50);
}

}  // namespace
}  // namespace wm
