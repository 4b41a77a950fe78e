// Delayed calls by name and messages by name.

#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace wm {
namespace {

using testing::EngineTest;

// Records delayed calls in the order they arrive; Ping also notes the game time, so tests can
// check when it ran.
class Caller : public Behaviour {
  WM_COMPONENT(Caller, Behaviour)
  std::vector<double> pings;  // game time of each call
  std::vector<std::string> calls;
  int ticks = 0, tocks = 0;
  int cancelOnTick = 0;  // cancels every delayed call from inside the nth Tick
  void Ping() {
    pings.push_back(engine().time.time());
    calls.push_back("Ping");
  }
  void Tick() {
    calls.push_back("Tick");
    // The count is raised before the comparison, so the default cancelOnTick of 0 never matches.
    // With 3, the third Tick is recorded and then cancels.
    if (++ticks == cancelOnTick) CancelInvoke();
  }
  void Tock() {
    calls.push_back("Tock");
    ++tocks;
  }
  // Delayed calls find their target by these registered names; a name not listed here gives an
  // error line instead of a call.
  static void Reflect(TypeInfo<Caller>& t) {
    t.Method("Ping", &Caller::Ping).Method("Tick", &Caller::Tick).Method("Tock", &Caller::Tock);
  }
};

class InvokeTest : public EngineTest {
 protected:
  Caller* MakeCaller(const std::string& name = "C") { return Make(name)->AddComponent<Caller>(); }
};

// Each case acts at 0.2 s, before the call falls due at 0.5 s, then runs on to 1.2 s. A new Engine
// per case keeps the pending count and the log from carrying over.
TEST_F(InvokeTest, DelayedCallSurvivesDisablingAndDeactivationButNotRemoval) {
  struct Case {
    const char* what;
    std::function<void(Engine&, Caller&)> act;
    bool happens;
  };
  const Case cases[] = {
      {"nothing", [](Engine&, Caller&) {}, true},
      {"component disabled", [](Engine&, Caller& c) { c.SetEnabled(false); }, true},
      {"object deactivated", [](Engine&, Caller& c) { c.gameObject().SetActive(false); }, true},
      {"component removed", [](Engine& e, Caller& c) { e.Destroy(&c); }, false},
      {"object removed", [](Engine& e, Caller& c) { e.Destroy(&c.gameObject()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    auto* caller = e.CreateGameObject("C")->AddComponent<Caller>();
    // The raw pointer may dangle once the case has removed the component, so everything after that
    // goes through this Ref, which then reads null.
    Ref<Caller> ref(caller);
    caller->Invoke("Ping", 0.5f);
    EXPECT_TRUE(caller->IsInvoking("Ping"));
    e.RunForGameTime(0.2);
    c.act(e, *caller);
    e.RunForGameTime(1);
    EXPECT_EQ(e.scheduler.PendingInvokes(), 0u);
    // The flag serves twice: in this table the call happens exactly when the component still
    // exists.
    EXPECT_EQ(ref.Get() != nullptr, c.happens);
    if (Caller* alive = ref.Get()) {
      ASSERT_EQ(alive->pings.size(), 1u);
      // Calls run on frames, so the recorded time may be off from 0.5 by up to a sixtieth of a
      // second.
      EXPECT_NEAR(alive->pings[0], 0.5, 1.0 / 60);
      EXPECT_FALSE(alive->IsInvoking());
    }
    EXPECT_EQ(e.log.Count(LogLevel::Error), 0);
  }
}

TEST_F(InvokeTest, CallsDueInOneFrameRunInDueTimeOrder) {
  Caller* c = MakeCaller();
  c->Invoke("Tock", 0.3f);
  c->Invoke("Tick", 0.1f);
  c->Invoke("Ping", 0.2f);
  // One frame of a full second makes all three calls due together. They were queued as Tock, Tick,
  // Ping, so the expected order can only come from the due times 0.1, 0.2 and 0.3.
  Frames(1, 1.0f);
  EXPECT_EQ(c->calls, (std::vector<std::string>{"Tick", "Ping", "Tock"}));
}

TEST_F(InvokeTest, ZeroDelayRunsInTheNextFrame) {
  Caller* c = MakeCaller();
  Frames(1);
  // Even with no delay the call must not run inside Invoke itself; the list is still empty until a
  // frame passes.
  c->Invoke("Ping", 0);
  EXPECT_TRUE(c->calls.empty());
  Frames(1);
  EXPECT_EQ(c->calls, std::vector<std::string>{"Ping"});
}

TEST_F(InvokeTest, RepeatingCallKeepsItsIntervalUntilCancelled) {
  Caller* c = MakeCaller();
  c->InvokeRepeating("Ping", 0.5f, 0.25f);
  Seconds(1.6);
  // The sixth call would be due at 1.75, after the 1.6 s that were run.
  ASSERT_EQ(c->pings.size(), 5u);  // 0.5, 0.75, 1.0, 1.25, 1.5
  for (size_t i = 0; i < c->pings.size(); ++i) EXPECT_NEAR(c->pings[i], 0.5 + 0.25 * i, 1.0 / 60) << i;
  EXPECT_TRUE(c->IsInvoking("Ping"));
  c->CancelInvoke();
  EXPECT_FALSE(c->IsInvoking());
  Seconds(2);
  EXPECT_EQ(c->pings.size(), 5u);
}

TEST_F(InvokeTest, CancelInvokeFromInsideTheRepeatingCallStopsIt) {
  Caller* c = MakeCaller();
  // Cancelling happens while the scheduler is running this very call, so it must not be queued
  // again afterwards. Ticks fall due at 0.1, 0.2 and 0.3, and the rest of the two seconds stays
  // quiet.
  c->cancelOnTick = 3;
  c->InvokeRepeating("Tick", 0.1f, 0.1f);
  Seconds(2);
  EXPECT_EQ(c->ticks, 3);
  EXPECT_FALSE(c->IsInvoking());
  EXPECT_EQ(engine.scheduler.PendingInvokes(), 0u);
}

TEST_F(InvokeTest, CancelByNameLeavesTheOtherCalls) {
  Caller* c = MakeCaller();
  c->InvokeRepeating("Tick", 0.1f, 0.1f);
  c->InvokeRepeating("Tock", 0.1f, 0.1f);
  c->CancelInvoke("Tick");
  // Stops midway between the fifth call at 0.5 and the sixth at 0.6, so small timing errors can't
  // change the count.
  Seconds(0.55);
  EXPECT_EQ(c->ticks, 0);
  EXPECT_EQ(c->tocks, 5);
  EXPECT_TRUE(c->IsInvoking("Tock"));
  EXPECT_FALSE(c->IsInvoking("Tick"));
}

TEST_F(InvokeTest, UnknownOperationNameIsAnErrorLineNotACall) {
  Caller* c = MakeCaller();
  c->Invoke("Nope", 0.1f);
  c->InvokeRepeating("AlsoNope", 0.1f, 0.1f);
  // The errors are checked before any time passes: a bad name is reported when the call is
  // requested, not when it would be due.
  EXPECT_EQ(engine.log.Count("Trying to Invoke method: Caller.Nope couldn't be called."), 1);
  EXPECT_EQ(engine.log.Count("Trying to Invoke method: Caller.AlsoNope couldn't be called."), 1);
  EXPECT_FALSE(c->IsInvoking());
  Seconds(1);
  // Still two after a second, so the repeating request was not queued to fail again at each
  // interval.
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 2);
}

TEST_F(InvokeTest, DelayedDestroyRemovesAfterTheDelay) {
  GameObject* go = Make("Bomb");
  Ref<GameObject> ref(go);
  engine.Destroy(go, 1.0f);
  // The two runs straddle the one-second delay, at 0.9 and 1.1 s, leaving room for frame steps.
  Seconds(0.9);
  EXPECT_TRUE(ref);
  Seconds(0.2);
  EXPECT_FALSE(ref);
}

// ------------------------------------------------------------------ messages

class Receiver : public Behaviour {
  WM_COMPONENT(Receiver, Behaviour)
  std::vector<int> got;
  void ApplyDamage(int amount) { got.push_back(amount); }
  static void Reflect(TypeInfo<Receiver>& t) { t.Method("ApplyDamage", &Receiver::ApplyDamage); }
};

// Registers no operations, so a message sent by name finds nothing to call here.
class Bystander : public Behaviour {
  WM_COMPONENT(Bystander, Behaviour)
};

TEST_F(InvokeTest, SendMessageReachesEveryComponentWithThatOperation) {
  GameObject* target = Make("Enemy");
  auto* a = target->AddComponent<Receiver>();
  target->AddComponent<Bystander>();
  // A second receiver after the bystander: delivery that stopped at the first match, or at a
  // component without the operation, would leave this one empty.
  auto* b = target->AddComponent<Receiver>();
  Behaviour::SendMessage(*target, "ApplyDamage", Arg{int32_t{7}});
  EXPECT_EQ(a->got, std::vector<int>{7});
  EXPECT_EQ(b->got, std::vector<int>{7});
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
}

TEST_F(InvokeTest, MissingReceiverIsAnErrorOnlyWhenRequiredAndTheCallerGoesOn) {
  struct Case {
    SendMessageOptions options;
    int errors;
  };
  for (Case c : {Case{SendMessageOptions::RequireReceiver, 1}, Case{SendMessageOptions::DontRequireReceiver, 0}}) {
    Engine e;
    GameObject* target = e.CreateGameObject("Crate");
    target->AddComponent<Bystander>();
    EXPECT_NO_THROW(Behaviour::SendMessage(*target, "ApplyDamage", Arg{int32_t{1}}, c.options));
    EXPECT_EQ(e.log.Count("SendMessage ApplyDamage has no receiver! (object Crate)"), c.errors);
    // Counting all errors beside the exact line shows that the missing receiver logs that line and
    // nothing else.
    EXPECT_EQ(e.log.Count(LogLevel::Error), c.errors);
  }
}

}  // namespace
}  // namespace wm
