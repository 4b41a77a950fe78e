/*
 * Checks the order in which components get their hooks as objects are added, activated, disabled
 * and destroyed, and what happens when a hook throws. Recorder components append "label.hook"
 * strings to the fixture's vector through a global pointer, and most checks compare the whole
 * sequence, so a surplus hook fails as surely as a missing one. Awake and OnEnable can run inside
 * AddComponent or SetActive, while Start, Update and removal need a frame to run.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace wm {
namespace {

using testing::EngineTest;

// AddComponent takes no arguments for the Recorder, so this global is how it reaches the current
// test's vector.
std::vector<std::string>* g_events = nullptr;

class Recorder : public Behaviour {
  WM_COMPONENT(Recorder, Behaviour)
  std::string label = "r";
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void Log(const char* what) {
    // The vector belongs to the derived fixture and dies before the base's members, so a hook that
    // runs during their teardown must find null here, not a dangling pointer.
    if (g_events) g_events->push_back(label + "." + what);
  }
};

class LifecycleTest : public EngineTest {
 protected:
  std::vector<std::string> events;
  void SetUp() override { g_events = &events; }
  void TearDown() override { g_events = nullptr; }
};

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddComponentStartWaitsForTheFrame) {
  GameObject* go = Make("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // Start and the first Update share the first frame; the second frame adds only an Update.
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivatedAndStartsOnce) {
  GameObject* go = Make("A");
  // Deactivated before the component is added, since otherwise Awake would run inside
  // AddComponent.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->SetEnabled(false);
  EXPECT_TRUE(events.empty());
  go->SetActive(true);  // Awake even though disabled
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake"}));
  r->SetEnabled(true);
  Frames(1);
  // Switching the object off and on again repeats OnDisable and OnEnable, but neither Awake nor
  // Start.
  go->SetActive(false);
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.OnDisable",
                                              "r.OnEnable", "r.Update"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndRefsReadNull) {
  GameObject* parent = Make("P");
  GameObject* child = Make("C", parent);
  child->AddComponent<Recorder>()->label = "c";
  Ref<GameObject> ref(child);
  Frames(1);
  // Drops the hooks logged so far, including Awake and OnEnable, which ran under the default label
  // before it was changed to "c".
  events.clear();
  engine.Destroy(child);
  EXPECT_TRUE(ref);
  EXPECT_EQ(parent->transform().GetChild(0), &child->transform());  // still there until the end of the frame
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(parent->transform().childCount(), 0);
  // The destroyed child still gets its Update in that frame; OnDisable and OnDestroy follow it.
  EXPECT_EQ(events, (std::vector<std::string>{"c.Update", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_THROW((void)ref->name, MissingReference);
}

class Thrower : public Behaviour {
  WM_COMPONENT(Thrower, Behaviour)
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ExceptionInOneUpdateIsLoggedAndTheNextComponentStillRuns) {
  GameObject* go = Make("Broken");
  go->AddComponent<Thrower>();
  // Added after the Thrower, so its Update comes second and would be lost if the exception ended
  // the whole round.
  go->AddComponent<Recorder>();
  Frames(1);
  EXPECT_EQ(events.back(), "r.Update");
  ASSERT_EQ(engine.log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(engine.log.Contains("Broken (Thrower.Update): boom"));
}

class Holder : public Behaviour {
  WM_COMPONENT(Holder, Behaviour)
  Ref<GameObject> target;
  // No test assigns target, so the arrow throws inside Start, and the engine logs it with the
  // object, class and hook names.
  void Start() override { target->SetActive(false); }
};

TEST_F(LifecycleTest, MissingReferenceIsCaughtAtTheHook) {
  Make("H")->AddComponent<Holder>();
  Frames(1);
  EXPECT_TRUE(engine.log.Contains("H (Holder.Start): missing reference to GameObject"));
}

}  // namespace
}  // namespace wm

namespace wm {
namespace {

// Looks for the object tagged "Target" when it wakes and switches a sibling's recorder off.
class Seeker : public Behaviour {
  WM_COMPONENT(Seeker, Behaviour)
  bool found = false;
  Ref<Recorder> switchOff;
  void Awake() override {
    found = engine().FindWithTag("Target") != nullptr;
    if (switchOff) switchOff->SetEnabled(false);
  }
};

// Activating a subtree marks all of it active before the first Awake: an Awake early in the
// walk finds an object later in it, and a component it switches off before its own turn never
// gets an OnEnable (so no unpaired OnDisable either).
TEST_F(LifecycleTest, AwakeFindsObjectsLaterInTheSubtreeBeingWoken) {
  GameObject* level = Make("Level");
  level->SetActive(false);
  // Built under an inactive parent, so no Awake has run yet. This object comes before the "Deep"
  // branch and therefore wakes first.
  auto* seeker = Make("First", level)->AddComponent<Seeker>();
  GameObject* later = Make("Later", Make("Deep", level));
  later->tag = "Target";
  auto* rec = later->AddComponent<Recorder>();
  seeker->switchOff = rec;
  level->SetActive(true);
  EXPECT_TRUE(seeker->found);
  // Awake still runs on the component that was switched off, but OnEnable does not.
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake"}));
  // No OnDisable may follow here, because the recorder was never enabled; the next check would
  // show it.
  level->SetActive(false);
  rec->SetEnabled(true);
  level->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  level->SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
}

}  // namespace
}  // namespace wm
