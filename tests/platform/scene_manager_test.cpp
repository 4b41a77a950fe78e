// Scene loading by name: end-of-frame loads, the last request winning, asynchronous builds.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace wm {
namespace {

using testing::EngineTest;

// Drives scene loading by name and checks what is built, woken and removed, and in which frame.
// Witness components write their life-cycle calls through this pointer into the running test's
// list. SetUp points it at that list and TearDown clears it, and while it is null the hooks record
// nothing. SteppedSource spreads a build over several calls, so tests can look at the engine
// between steps.
std::vector<std::string>* g_events = nullptr;

class Witness : public Behaviour {
  WM_COMPONENT(Witness, Behaviour)
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Writes the object's name and the hook, such as "a.OnDestroy", so one list shows the order
  // across objects.
  void Note(const char* what) {
    if (g_events) g_events->push_back(name() + "." + what);
  }
};

// Builds `steps` steps of `perStep` root objects each, one step per call.
class SteppedSource : public SceneSource {
 public:
  SteppedSource(std::string prefix, int steps, int perStep)
      : prefix_(std::move(prefix)), steps_(steps), perStep_(perStep) {}
  int begun = 0;
  // The job keeps a bare pointer to this source, so the source must outlive every job it hands
  // out.
  std::unique_ptr<SceneBuildJob> Begin() override {
    ++begun;
    struct Job : SceneBuildJob {
      SteppedSource* source;
      int done = 0;
      bool Step(Engine& e, Scene&) override {
        // Makes a step too many fail loudly instead of quietly adding more objects.
        if (done >= source->steps_) throw std::logic_error("stepped after it was finished");
        // Numbering runs on across steps: with two objects per step, the step entered with done at
        // 1 makes n2 and n3.
        for (int i = 0; i < source->perStep_; ++i)
          e.CreateGameObject(source->prefix_ + std::to_string(done * source->perStep_ + i))->AddComponent<Witness>();
        // Returns true from the call that builds the last batch, so four steps take four calls and
        // not a fifth empty one.
        return ++done == source->steps_;
      }
      float progress() const override { return float(done) / float(source->steps_); }
    };
    auto job = std::make_unique<Job>();
    job->source = this;
    return job;
  }

 private:
  std::string prefix_;
  int steps_, perStep_;
};

// Spawns an object in each Update (a gun firing while the next level loads).
class Spawner : public Behaviour {
  WM_COMPONENT(Spawner, Behaviour)
  std::vector<Ref<GameObject>> spawned;
  // Names no scene when creating, so the engine has to choose where the object goes even with a
  // build under way.
  void Update() override { spawned.push_back(engine().CreateGameObject("Bullet")); }
};

class SceneManagerTest : public EngineTest {
 protected:
  std::vector<std::string> events;
  int builtA = 0, builtB = 0;
  void SetUp() override {
    g_events = &events;
    engine.scenes.Register("A", [this](Engine& e, Scene&) {
      ++builtA;
      e.CreateGameObject("a")->AddComponent<Witness>();
    });
    engine.scenes.Register("B", [this](Engine& e, Scene&) {
      ++builtB;
      e.CreateGameObject("b")->AddComponent<Witness>();
    });
    engine.scenes.Register("Broken", [](Engine&, Scene&) { throw std::runtime_error("bad file"); });
  }
  // The list is a member of this class and is destroyed before the base fixture. Clearing the
  // pointer keeps hooks that run during later teardown from writing to a dead list.
  void TearDown() override { g_events = nullptr; }
};

TEST_F(SceneManagerTest, LoadHappensAtTheEndOfTheFrameAndTheLastRequestWins) {
  ASSERT_TRUE(engine.scenes.LoadSceneNow("A"));
  Ref<GameObject> a(engine.Find("a"));
  engine.scenes.LoadScene("A");
  engine.scenes.LoadScene("B");
  EXPECT_EQ(engine.scenes.activeSceneName(), "A");  // nothing happens at the call
  Frames(1);
  EXPECT_EQ(engine.scenes.activeSceneName(), "B");
  EXPECT_EQ(builtA, 1);  // the earlier request never built
  EXPECT_EQ(builtB, 1);
  EXPECT_FALSE(a);
  EXPECT_EQ(engine.scenes.loadedScenes().size(), 1u);
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressThenReplacesTheOldSceneBeforeAnyStart) {
  auto source = std::make_shared<SteppedSource>("n", 4, 2);
  engine.scenes.Register("Big", source);
  ASSERT_TRUE(engine.scenes.LoadSceneNow("A"));
  Frames(1);
  Ref<GameObject> old(engine.Find("a"));
  events.clear();

  auto op = engine.scenes.LoadSceneAsync("Big");
  std::vector<float> progress;
  // Each frame advances the build by one of its four steps, so three frames leave it one short of
  // finished.
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    progress.push_back(op->progress());
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(old) << "the old scene stays while the new one builds";
  }
  // Building fills the first 90 percent of the bar: one step of four gives 0.9 * 0.25 = 0.225. The
  // rest is left for activation.
  EXPECT_FLOAT_EQ(progress[0], 0.9f * 0.25f);
  EXPECT_FLOAT_EQ(progress[1], 0.9f * 0.5f);
  EXPECT_FLOAT_EQ(progress[2], 0.9f * 0.75f);
  EXPECT_TRUE(events.empty()) << "objects of a scene still building do not wake";
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine.scenes.activeSceneName(), "Big");
  EXPECT_FALSE(old);
  Frames(1);
  // The old object is destroyed before any new one wakes, and all eight new objects wake before
  // the first of them starts.
  std::vector<std::string> expected{"a.OnDestroy"};
  for (int i = 0; i < 8; ++i) expected.push_back("n" + std::to_string(i) + ".Awake");
  for (int i = 0; i < 8; ++i) expected.push_back("n" + std::to_string(i) + ".Start");
  EXPECT_EQ(events, expected);
  EXPECT_EQ(source->begun, 1);
}

TEST_F(SceneManagerTest, HeldActivationWaitsAtNinetyPercentWithoutBuildingAgain) {
  auto source = std::make_shared<SteppedSource>("n", 2, 1);
  engine.scenes.Register("Big", source);
  auto op = engine.scenes.LoadSceneAsync("Big");
  op->allowSceneActivation = false;
  // Two steps finish the build well within five frames. The remaining frames show that a finished
  // job is not stepped again, since another step would throw.
  Frames(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine.scenes.activeSceneName(), "Big");
  ASSERT_EQ(engine.scenes.loadedScenes().size(), 1u);
  // Two roots match two steps of one object, so releasing the hold activated the existing build
  // rather than a second one.
  EXPECT_EQ(engine.scenes.loadedScenes()[0]->rootObjects().size(), 2u);
}

TEST_F(SceneManagerTest, ANewRequestAbandonsABuildInProgress) {
  auto source = std::make_shared<SteppedSource>("n", 3, 3);
  engine.scenes.Register("Big", source);
  ASSERT_TRUE(engine.scenes.LoadSceneNow("A"));
  engine.scenes.LoadSceneAsync("Big");
  Frames(2);  // six objects of "Big" built, none awake
  engine.scenes.LoadScene("B");
  Frames(1);
  EXPECT_EQ(engine.scenes.activeSceneName(), "B");
  EXPECT_EQ(engine.Find("n0"), nullptr);
  EXPECT_EQ(engine.objects.LiveCount(), 3u);  // "b", its transform and its witness: nothing of "Big" is left
  // rfind with position 0 matches only at the start of the string, so npos means the event came
  // from no "n" object.
  for (const std::string& e : events) EXPECT_EQ(e.rfind("n", 0), std::string::npos) << e;
}

TEST_F(SceneManagerTest, AnUnknownNameDoesNotAbandonABuildInProgress) {
  engine.scenes.Register("Big", std::make_shared<SteppedSource>("n", 3, 3));
  ASSERT_TRUE(engine.scenes.LoadSceneNow("A"));
  auto op = engine.scenes.LoadSceneAsync("Big");
  Frames(1);
  engine.scenes.LoadScene("Nowhere");
  // Three frames cover the two steps still to do after the first. The bad request costs one log
  // line and the build carries on.
  Frames(3);
  EXPECT_EQ(engine.log.Count("Scene 'Nowhere' couldn't be loaded because it has not been added to the build"), 1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine.scenes.activeSceneName(), "Big");
  EXPECT_EQ(engine.scenes.loadedScenes()[0]->rootObjects().size(), 9u);
}

TEST_F(SceneManagerTest, ObjectsMadeByTheGameWhileASceneBuildsBelongToTheActiveScene) {
  engine.scenes.Register("Big", std::make_shared<SteppedSource>("n", 3, 1));
  ASSERT_TRUE(engine.scenes.LoadSceneNow("A"));
  auto* gun = engine.Find("a")->AddComponent<Spawner>();
  Frames(1);
  engine.scenes.LoadSceneAsync("Big");
  Frames(2);
  ASSERT_FALSE(gun->spawned.empty());
  // The spawner and its bullets belong to "A", so they are read before the next frame replaces
  // that scene.
  GameObject* bullet = gun->spawned.back().Get();
  ASSERT_NE(bullet, nullptr);
  EXPECT_TRUE(bullet->activeInHierarchy());
  EXPECT_EQ(bullet->scene()->name(), "A");
  Frames(1);
  EXPECT_EQ(engine.scenes.activeSceneName(), "Big");
  // Every root must start with "n"; a "Bullet" here would mean a spawned object had landed in the
  // scene being built.
  for (auto& r : engine.scenes.loadedScenes()[0]->rootObjects()) EXPECT_EQ(r->name.rfind("n", 0), 0u) << r->name;
}

TEST_F(SceneManagerTest, FailedLoadIsAnErrorLineAndNothingChanges) {
  struct Case {
    const char* what;
    std::function<void(Engine&)> request;
    const char* error;
  };
  const Case cases[] = {
      {"unknown name", [](Engine& e) { e.scenes.LoadScene("Nowhere"); },
       "Scene 'Nowhere' couldn't be loaded because it has not been added to the build"},
      {"unknown name, asynchronous", [](Engine& e) { e.scenes.LoadSceneAsync("Nowhere"); },
       "Scene 'Nowhere' couldn't be loaded because it has not been added to the build"},
      {"builder throws", [](Engine& e) { e.scenes.LoadScene("Broken"); }, "Scene 'Broken' failed to load: bad file"},
      {"unknown name, at once", [](Engine& e) { EXPECT_FALSE(e.scenes.LoadSceneNow("Nowhere")); },
       "Scene 'Nowhere' couldn't be loaded because it has not been added to the build"},
      {"builder throws, at once", [](Engine& e) { EXPECT_FALSE(e.scenes.LoadSceneNow("Broken")); },
       "Scene 'Broken' failed to load: bad file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh engine per case keeps the log counts below from including errors of earlier cases.
    Engine e;
    e.scenes.Register("A", [](Engine& en, Scene&) { en.CreateGameObject("a"); });
    // Unlike the fixture's builder of this name, this one creates an object before it throws, so
    // the test can check that the partial scene is cleaned up.
    e.scenes.Register("Broken", [](Engine& en, Scene&) {
      en.CreateGameObject("half-built");
      throw std::runtime_error("bad file");
    });
    ASSERT_TRUE(e.scenes.LoadSceneNow("A"));
    Ref<GameObject> a(e.Find("a"));
    c.request(e);
    // Requests made through LoadScene and LoadSceneAsync need frames to take effect; the at-once
    // cases have already failed inside the call.
    e.RunFrames(2);
    EXPECT_EQ(e.log.Count(c.error), 1);
    EXPECT_EQ(e.log.Count(LogLevel::Error), 1);
    EXPECT_EQ(e.scenes.activeSceneName(), "A");
    EXPECT_TRUE(a);
    EXPECT_EQ(e.Find("half-built"), nullptr);
    // The engine still works: a new object lands in the open scene and is live.
    GameObject* later = e.CreateGameObject("later");
    EXPECT_TRUE(later->activeInHierarchy());
    EXPECT_EQ(later->scene()->name(), "A");
  }
}

TEST_F(SceneManagerTest, ActivatedListenersHearTheNewScene) {
  std::vector<std::string> heard;
  engine.scenes.AddActivatedListener([&](const std::string& n) {
    // Appends 1 if the new scene's object can already be found when the listener runs, and 0 if
    // not.
    heard.push_back(n + ":" + std::to_string(engine.Find(n == "A" ? "a" : "b") != nullptr));
  });
  engine.scenes.LoadScene("A");
  Frames(1);
  engine.scenes.LoadSceneAsync("B");
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"A:1", "B:1"}));
}

}  // namespace
}  // namespace wm
