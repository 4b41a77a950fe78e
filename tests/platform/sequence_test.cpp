// Timed sequences: ownership, waits in scaled game time, resume order, nesting, errors.

#include <algorithm>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/sched/sequence.h"

namespace wm {
namespace {

using testing::EngineTest;

// Counts a step every 0.1 s of game time, forever.
class Ticker : public Behaviour {
  WM_COMPONENT(Ticker, Behaviour)
  int steps = 0;
  SequenceHandle handle;
  void Awake() override { handle = StartSequence(Tick()); }
  // The loop has no exit, so this sequence stays in the running count until something stops it. A
  // step is counted after its wait, so stopping it during a wait adds nothing.
  Sequence Tick() {
    for (;;) {
      co_await Wait(0.1f);
      ++steps;
    }
  }
};

// Runs whatever sequence a test hands it; records lines in `events`.
class Runner : public Behaviour {
  WM_COMPONENT(Runner, Behaviour)
  std::vector<std::string> events;
  uint64_t Frame() const { return engine().time.frameCount(); }
};

class SequenceTest : public EngineTest {
 protected:
  Runner* MakeRunner(const std::string& name = "R", GameObject* parent = nullptr) {
    return Make(name, parent)->AddComponent<Runner>();
  }
};

// What the owner goes through, and whether its sequence keeps running.
struct OwnerCase {
  const char* what;
  std::function<void(Engine&, GameObject& parent, GameObject& self, Ticker&)> act;
  bool keepsRunning;
};

TEST_F(SequenceTest, DeactivationAndRemovalStopSequencesDisablingDoesNot) {
  const OwnerCase cases[] = {
      {"disable the component", [](Engine&, GameObject&, GameObject&, Ticker& t) { t.SetEnabled(false); }, true},
      {"deactivate its object", [](Engine&, GameObject&, GameObject& self, Ticker&) { self.SetActive(false); }, false},
      {"deactivate the parent", [](Engine&, GameObject& parent, GameObject&, Ticker&) { parent.SetActive(false); },
       false},
      {"remove the component", [](Engine& e, GameObject&, GameObject&, Ticker& t) { e.Destroy(&t); }, false},
      {"remove the object", [](Engine& e, GameObject&, GameObject& self, Ticker&) { e.Destroy(&self); }, false},
  };
  for (const OwnerCase& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    GameObject* parent = e.CreateGameObject("P");
    GameObject* self = e.CreateGameObject("S", parent);
    auto* ticker = self->AddComponent<Ticker>();
    Ref<Ticker> ref(ticker);
    // Ticks fall due near 0.1, 0.2 and 0.3 s, which gives three. Stopping at 0.35 s keeps the
    // check away from a tick boundary, and 0.5 s more brings the count to eight.
    e.RunForGameTime(0.35);
    ASSERT_EQ(ticker->steps, 3);
    c.act(e, *parent, *self, *ticker);
    e.RunForGameTime(0.5);
    if (c.keepsRunning) {
      EXPECT_EQ(ticker->steps, 8);
      EXPECT_EQ(e.scheduler.RunningCount(), 1u);
    } else {
      // Removal cases may leave the raw pointer dangling, so the steps are read through the
      // reference, and only if it still resolves.
      if (ref) {
        EXPECT_EQ(ref->steps, 3);
      }
      EXPECT_EQ(e.scheduler.RunningCount(), 0u);
    }
  }
}

TEST_F(SequenceTest, ReactivatingDoesNotRestartAStoppedSequence) {
  GameObject* go = Make("S");
  auto* ticker = go->AddComponent<Ticker>();
  // One tick has passed at 0.15 s. If switching the object back on revived the sequence, the
  // second that follows would add about ten more.
  Seconds(0.15);
  go->SetActive(false);
  go->SetActive(true);
  Seconds(1);
  EXPECT_EQ(ticker->steps, 1);
}

Sequence WaitOnce(Runner& r, float seconds) {
  co_await Wait(seconds);
  r.events.push_back("resumed");
}

TEST_F(SequenceTest, TimeScaleStretchesWaitsInRealTime) {
  Runner* r = MakeRunner();
  engine.time.SetTimeScale(0.001f);
  r->StartSequence(WaitOnce(*r, 1));
  // At this scale 999.9 real seconds are 0.9999 s of game time, just short of the wait; 0.2 more
  // carry it past 1 s.
  engine.RunFor(999.9);
  EXPECT_TRUE(r->events.empty()) << "after " << engine.time.time() << " s of game time";
  engine.RunFor(0.2);
  EXPECT_EQ(r->events, std::vector<std::string>{"resumed"});
  EXPECT_NEAR(engine.time.unscaledTime(), 1000, 0.2);
}

TEST_F(SequenceTest, ZeroNegativeAndNextFrameWaitsTakeExactlyOneFrame) {
  Runner* r = MakeRunner();
  std::vector<uint64_t> frames;
  // Takes its data as parameters rather than captures, because captures live in the lambda object
  // and not in the coroutine's own frame.
  auto seq = [](Runner& r, std::vector<uint64_t>& frames) -> Sequence {
    frames.push_back(r.Frame());
    co_await Wait(0);
    frames.push_back(r.Frame());
    co_await Wait(-1);
    frames.push_back(r.Frame());
    co_await NextFrame();
    frames.push_back(r.Frame());
  };
  Frames(2);
  // The body runs up to its first wait inside this call, so it records frame 2 before another
  // frame passes. Each wait then adds one: 3, 4, 5.
  r->StartSequence(seq(*r, frames));
  Frames(5);
  EXPECT_EQ(frames, (std::vector<uint64_t>{2, 3, 4, 5}));
}

TEST_F(SequenceTest, AWaitResumesInTheFirstFrameWhoseGameTimeReachesItsDeadline) {
  Runner* r = MakeRunner();
  r->StartSequence(WaitOnce(*r, 0.25f));
  // Game time reaches 0.1 and then 0.2, both short of the 0.25 deadline.
  Frames(1, 0.1f);
  Frames(1, 0.1f);
  EXPECT_TRUE(r->events.empty());
  Frames(1, 0.1f);  // game time 0.3
  EXPECT_EQ(r->events.size(), 1u);
}

Sequence RecordResume(Engine& e, std::vector<double>& at, float seconds) {
  co_await Wait(seconds);
  at.push_back(e.time.time());
}

TEST_F(SequenceTest, ShortAndLongWaitsResumeInTheFirstFrameAtOrPastTheirDeadline) {
  const float waits[] = {0.001f, 0.5f, 3.99f, 4.01f, 9.5f, 100};
  struct Steps {
    const char* what;
    std::vector<float> dts;  // repeated until 120 s of game time have passed
  };
  const Steps patterns[] = {{"steady frames", {1.0f / 60}},
                            {"uneven frames", {0.01f, 0.25f, 1.0f / 30}},
                            {"a long hitch", {1.0f / 60, 7.0f}}};
  for (const Steps& p : patterns) {
    SCOPED_TRACE(p.what);
    Engine e;
    auto* r = e.CreateGameObject("R")->AddComponent<Runner>();
    // Sized before any sequence starts, because each one holds a reference to its element and a
    // reallocation would leave it dangling.
    std::vector<std::vector<double>> at(std::size(waits));
    // Every wait begins at game time 0, so its length is also its deadline.
    for (size_t i = 0; i < std::size(waits); ++i) r->StartSequence(RecordResume(e, at[i], waits[i]));
    std::vector<double> frameTimes{0};
    for (size_t k = 0; e.time.time() < 120; ++k) {
      e.Frame(p.dts[k % p.dts.size()]);
      frameTimes.push_back(e.time.time());
    }
    for (size_t i = 0; i < std::size(waits); ++i) {
      ASSERT_EQ(at[i].size(), 1u) << "wait " << waits[i];
      // Finds the first frame at or past the deadline, skipping the starting time at index 0 and
      // allowing a little for rounding. With the hitch pattern, frames end near 0.017, 7.017,
      // 7.033 and 14.033 s, so a 0.5 s wait must resume at 7.017 and a 9.5 s wait at 14.033.
      auto first = std::lower_bound(frameTimes.begin() + 1, frameTimes.end(), double(waits[i]) - 1e-9);
      EXPECT_EQ(at[i][0], *first) << "wait " << waits[i];
    }
  }
}

// The name is taken by value so the coroutine frame owns a copy; the caller's temporary string is
// gone before the wait ends.
Sequence Named(Runner& r, std::string name, float seconds) {
  co_await Wait(seconds);
  r.events.push_back(name);
}

TEST_F(SequenceTest, SequencesDueInOneFrameResumeInTheOrderTheyStartedWaiting) {
  Runner* r = MakeRunner();
  // Sorted by deadline these would resume as b, c, a. The expected order is a, b, c, so a long
  // frame must not reorder them by due time.
  r->StartSequence(Named(*r, "a", 0.5f));
  r->StartSequence(Named(*r, "b", 0.2f));
  r->StartSequence(Named(*r, "c", 0.3f));
  Frames(1, 1.0f);  // all three are due in this one frame
  EXPECT_EQ(r->events, (std::vector<std::string>{"a", "b", "c"}));
}

Sequence Inner(Runner& r) {
  r.events.push_back("inner begins");
  co_await Wait(1);
  r.events.push_back("inner waited");
  co_await Wait(1);
  r.events.push_back("inner ends");
}

Sequence Outer(Runner& r) {
  r.events.push_back("outer begins");
  // The inner sequence starts within the same step and holds this one until it ends. Its two waits
  // put "outer goes on" at about 2 s and "outer ends" at about 3 s.
  co_await Inner(r);
  r.events.push_back("outer goes on");
  co_await Wait(1);
  r.events.push_back("outer ends");
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndInsideTheOuterOne) {
  Runner* r = MakeRunner();
  r->StartSequence(Outer(*r));
  EXPECT_EQ(r->events, (std::vector<std::string>{"outer begins", "inner begins"}));  // first step at once
  Seconds(3.1);
  EXPECT_EQ(r->events, (std::vector<std::string>{"outer begins", "inner begins", "inner waited", "inner ends",
                                                 "outer goes on", "outer ends"}));
  EXPECT_EQ(engine.scheduler.RunningCount(), 0u);
}

TEST_F(SequenceTest, StoppingTheOuterSequenceStopsTheNestedOne) {
  Runner* r = MakeRunner();
  SequenceHandle h = r->StartSequence(Outer(*r));
  // At 1.5 s the outer sequence is held by the inner one's second wait, so stopping the outer
  // handle must also cancel a wait it did not make itself.
  Seconds(1.5);
  r->StopSequence(h);
  Seconds(3);
  EXPECT_EQ(r->events, (std::vector<std::string>{"outer begins", "inner begins", "inner waited"}));
  EXPECT_EQ(engine.scheduler.RunningCount(), 0u);
  r->StopSequence(h);  // a stale handle is harmless
}

// A sequence that takes its own owner down while it runs, then carries on.
class SelfStopper : public Behaviour {
  WM_COMPONENT(SelfStopper, Behaviour)
  std::function<void(SelfStopper&)> act;
  SequenceHandle handle;
  int afterAct = 0, afterNextWait = 0, disables = 0;
  void OnDisable() override { ++disables; }
  Sequence Run(bool finishAfterAct) {
    co_await Wait(0.1f);
    // The owner is taken down while this coroutine is still executing. The body has to run on to
    // its next wait or its end, so the counter below must still rise.
    act(*this);
    ++afterAct;
    // Covers a stopped sequence that finishes by itself, as opposed to one that suspends again and
    // must never be resumed.
    if (finishAfterAct) co_return;
    co_await Wait(0.1f);
    ++afterNextWait;
  }
};

TEST_F(SequenceTest, SequenceThatStopsItsOwnOwnerEndsCleanly) {
  struct Case {
    const char* what;
    std::function<void(SelfStopper&)> act;
    bool finishAfterAct;
    int disables;
  };
  const Case cases[] = {
      {"deactivates its object, then waits", [](SelfStopper& s) { s.gameObject().SetActive(false); }, false, 1},
      {"deactivates its object, then ends", [](SelfStopper& s) { s.gameObject().SetActive(false); }, true, 1},
      {"deactivates the root above it", [](SelfStopper& s) { s.gameObject().parent()->SetActive(false); }, false, 1},
      {"removes its object", [](SelfStopper& s) { s.engine().Destroy(&s.gameObject()); }, false, 1},
      {"stops itself", [](SelfStopper& s) { s.StopSequence(s.handle); }, false, 0},
      {"stops all of its owner's sequences", [](SelfStopper& s) { s.StopAllSequences(); }, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    GameObject* root = e.CreateGameObject("Root");
    auto* s = e.CreateGameObject("Self", root)->AddComponent<SelfStopper>();
    Ref<SelfStopper> ref(s);
    s->act = c.act;
    // The first step suspends at its wait, so the handle is stored before the action runs; the
    // case that stops itself depends on that.
    s->handle = s->StartSequence(s->Run(c.finishAfterAct));
    e.RunForGameTime(0.5);
    EXPECT_EQ(e.scheduler.RunningCount(), 0u);
    // When the object was removed the reference is empty, and that case is judged by the running
    // count alone.
    if (SelfStopper* alive = ref.Get()) {
      EXPECT_EQ(alive->afterAct, 1);
      EXPECT_EQ(alive->afterNextWait, 0);
      EXPECT_EQ(alive->disables, c.disables);
    }
  }
}

Sequence Throws(Runner& r, float waitFirst) {
  // The wait is skipped for zero because even a zero wait takes a frame, and the first case needs
  // the throw to happen inside StartSequence.
  if (waitFirst > 0) co_await Wait(waitFirst);
  r.events.push_back("about to throw");
  throw std::runtime_error("lost the checkpoint");
}

Sequence ThrowsInside(Runner& r) {
  // The inner exception comes out of this co_await and ends the outer sequence too, so the line
  // after it is never recorded.
  co_await Throws(r, 0.1f);
  r.events.push_back("outer after a failed inner");
}

TEST_F(SequenceTest, ExceptionInASequenceIsLoggedWithObjectComponentAndSequence) {
  struct Case {
    const char* what;
    std::function<Sequence(Runner&)> make;
  };
  const Case cases[] = {
      {"in the first step", [](Runner& r) { return Throws(r, 0); }},
      {"after a wait", [](Runner& r) { return Throws(r, 0.1f); }},
      {"in a nested sequence", [](Runner& r) { return ThrowsInside(r); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    auto* r = e.CreateGameObject("Mission")->AddComponent<Runner>();
    auto* other = e.CreateGameObject("Other")->AddComponent<Ticker>();
    r->StartSequence(c.make(*r));
    e.RunForGameTime(0.5);
    EXPECT_EQ(r->events, std::vector<std::string>{"about to throw"});
    EXPECT_EQ(e.log.Count("Mission (Runner.sequence): lost the checkpoint"), 1);
    // Exactly one error, also for the nested case, so the exception is not logged once per level.
    EXPECT_EQ(e.log.Count(LogLevel::Error), 1);
    EXPECT_EQ(other->steps, 5);  // the rest of the world goes on
    // The one sequence left is the other object's endless ticker.
    EXPECT_EQ(e.scheduler.RunningCount(), 1u);
  }
}

TEST_F(SequenceTest, ManySequencesOfOneOwnerEachEndAndFreeTheirSlot) {
  Runner* r = MakeRunner();
  for (int i = 0; i < 300; ++i) r->StartSequence(WaitOnce(*r, 0.01f * (i % 7)));
  // No frame has run yet, so all 300 are still waiting, even those with a zero wait. The 300
  // events counted later therefore come from the second batch alone.
  r->StopAllSequences();
  EXPECT_EQ(engine.scheduler.RunningCount(), 0u);
  for (int i = 0; i < 300; ++i) r->StartSequence(WaitOnce(*r, 0.01f * (i % 7)));
  // The longest wait is 0.06 s, so 0.2 s is enough for every sequence to end.
  Seconds(0.2);
  EXPECT_EQ(r->events.size(), 300u);
  EXPECT_EQ(engine.scheduler.RunningCount(), 0u);
}

}  // namespace
}  // namespace wm
