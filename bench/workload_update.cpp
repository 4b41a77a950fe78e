// update and noop: n components with an every-frame hook.

#include <charconv>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "workload.h"

namespace wm::bench {
namespace {

// A level countdown clock: counts down 300 s and formats " 0<minute> : <seconds>".
class CountdownClock : public Behaviour {
  WM_COMPONENT(CountdownClock, Behaviour)
  float t = 300;
  int minute = 0;
  int seconds = 0;
  std::string text;
  int64_t calls = 0;

  void Update() override {
    t -= engine().time.deltaTime();
    // Wraps by adding rather than resetting, so the overshoot is kept and the clock can run for
    // any number of frames.
    if (t <= 0) t += 300;
    // t = 125.5 gives minute 2 and seconds 5, written " 02 : 05". From a start of at most 300 the
    // minute stays a single digit, which the fixed '0' in front of it needs.
    minute = static_cast<int>(t / 60) % 60;
    seconds = static_cast<int>(t) % 60;
    char buf[32] = {' ', '0'};
    char* p = std::to_chars(buf + 2, buf + sizeof buf, minute).ptr;
    *p++ = ' ';
    *p++ = ':';
    *p++ = ' ';
    *p++ = static_cast<char>('0' + seconds / 10);
    *p++ = static_cast<char>('0' + seconds % 10);
    text.assign(buf, p);
    ++calls;
  }
};

class Counter : public Behaviour {
  WM_COMPONENT(Counter, Behaviour)
  int64_t calls = 0;
  void Update() override { ++calls; }
};

template <class C>
class EveryFrame : public Workload {
 public:
  void SetUp(Engine& engine, const WorkloadArgs& args) override {
    components_.reserve(args.n);
    for (int i = 0; i < args.n; ++i) {
      C* c = engine.CreateGameObject("Node")->AddComponent<C>();
      // Counter has no t, so this is compiled for the clock alone. Starts run from 300 down to 241
      // and repeat every 60 components, so neighbouring clocks show different times.
      if constexpr (requires { c->t; }) c->t = static_cast<float>(300 - (i % 60));
      components_.push_back(c);
    }
  }
  int64_t Events() const override {
    int64_t sum = 0;
    for (const C* c : components_) sum += c->calls;
    return sum;
  }
  // One Update per component per frame. Widened before multiplying, as 1,000,000 components over
  // 10,000 frames would overflow a 32-bit int.
  int64_t Expected(const WorkloadArgs& args) const override { return int64_t{args.n} * args.frames; }

 private:
  std::vector<C*> components_;
};

const bool kUpdate =
    RegisterWorkload("update", [] { return std::unique_ptr<Workload>(new EveryFrame<CountdownClock>()); });
const bool kNoop = RegisterWorkload("noop", [] { return std::unique_ptr<Workload>(new EveryFrame<Counter>()); });

}  // namespace
}  // namespace wm::bench
