// timers: n components, each running one timed sequence with pseudo-random waits forever.

#include <vector>

#include "platform/core/engine.h"
#include "platform/sched/sequence.h"
#include "workload.h"

namespace wm::bench {
namespace {

uint64_t NextState(uint64_t s) { return (s * 1103515245ull + 12345ull) & 0x7fffffffull; }
int FramesFor(uint64_t s) { return 7 + static_cast<int>((s >> 8) % 114); }

class TimerLoop : public Behaviour {
  WM_COMPONENT(TimerLoop, Behaviour)
  uint64_t state = 0;
  int64_t resumes = 0;

  Sequence Run() {
    for (;;) {
      state = NextState(state);
      // Half a frame short of frames_for(state) frames, so the wait ends in exactly that frame.
      co_await Wait((static_cast<float>(FramesFor(state)) - 0.5f) / 60.0f);
      ++resumes;
    }
  }
};

class Timers : public Workload {
 public:
  void SetUp(Engine& engine, const WorkloadArgs& args) override {
    timers_.reserve(args.n);
    for (int i = 0; i < args.n; ++i) {
      auto* t = engine.CreateGameObject("Node")->AddComponent<TimerLoop>();
      t->state = static_cast<uint64_t>(i) * 7919 + 1;
      t->StartSequence(t->Run());  // at game time 0, before the first frame
      timers_.push_back(t);
    }
  }
  int64_t Events() const override {
    int64_t sum = 0;
    for (const TimerLoop* t : timers_) sum += t->resumes;
    return sum;
  }
  int64_t Expected(const WorkloadArgs& args) const override {
    int64_t expected = 0;
    for (int i = 0; i < args.n; ++i) {
      uint64_t s = static_cast<uint64_t>(i) * 7919 + 1;
      for (int64_t frames = 0;;) {
        s = NextState(s);
        frames += FramesFor(s);
        if (frames > args.frames) break;
        ++expected;
      }
    }
    return expected;
  }

 private:
  std::vector<TimerLoop*> timers_;
};

const bool kTimers = RegisterWorkload("timers", [] { return std::unique_ptr<Workload>(new Timers()); });

}  // namespace
}  // namespace wm::bench
