// Engine core costs: per-frame dispatch, Ref lookups, timed sequences, delayed calls,
// the empty frame and the memory of an empty object.
//
// Rates are reported per unit (component, sequence, call) with the counters below; the
// Google Benchmark "Time" column is per iteration.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/heap_count.h"
#include "platform/core/engine.h"
#include "platform/sched/sequence.h"

// ------------------------------------------------------------ heap accounting
// Live heap bytes (as malloc hands them out, so allocator rounding counts too), tracked
// only while `g_tracking` is set so the other benchmarks pay a single branch.
namespace {
bool g_tracking = false;
long long g_liveBytes = 0;
long long g_allocations = 0;
}  // namespace

// The replacements pair malloc with free; g++ cannot see that through the operators.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  if (g_tracking) {
    g_liveBytes += static_cast<long long>(malloc_usable_size(p));
    ++g_allocations;
  }
  return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
  if (p && g_tracking) g_liveBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace wm::bench_heap {
void Start() {
  g_liveBytes = g_allocations = 0;
  g_tracking = true;
}
long long Stop() {
  g_tracking = false;
  return g_liveBytes;
}
}  // namespace wm::bench_heap

namespace wm {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class EmptyUpdate : public Behaviour {
  WM_COMPONENT(EmptyUpdate, Behaviour)
  void Update() override { benchmark::ClobberMemory(); }
};

class Idle : public Behaviour {
  WM_COMPONENT(Idle, Behaviour)
  int value = 1;
};

class Waiter : public Behaviour {
  WM_COMPONENT(Waiter, Behaviour)
  int done = 0;
  int pings = 0;
  Sequence WaitOnce(float seconds) {
    co_await Wait(seconds);
    ++done;
  }
  void Ping() { ++pings; }
  static void Reflect(TypeInfo<Waiter>& t) { t.Method("Ping", &Waiter::Ping); }
};

// A settled world of n objects with one component of type C each.
template <class C>
std::vector<C*> Populate(Engine& e, int n) {
  std::vector<C*> out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) out.push_back(e.CreateGameObject("Node")->AddComponent<C>());
  e.RunFrames(2, kDt);  // Starts run, the hook lists are built
  return out;
}

void PerUnit(benchmark::State& state, const char* name, double unitsPerIteration) {
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * unitsPerIteration,
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One frame over n components with an empty Update: the per-frame dispatch cost.
void BM_FrameUpdateDispatch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine e;
  Populate<EmptyUpdate>(e, n);
  for (auto _ : state) e.Frame(kDt);
  PerUnit(state, "s_per_component", n);
}
BENCHMARK(BM_FrameUpdateDispatch)->Arg(1000)->Arg(10000);

// The noop workload's component: its Update only counts its calls.
class CountingUpdate : public Behaviour {
  WM_COMPONENT(CountingUpdate, Behaviour)
  int64_t calls = 0;
  void Update() override { ++calls; }
};

// One whole frame over n counting components (what `waymark-bench mode=noop` times).
void BM_FrameNoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine e;
  Populate<CountingUpdate>(e, n);
  for (auto _ : state) e.Frame(kDt);
  PerUnit(state, "s_per_component", n);
}
BENCHMARK(BM_FrameNoop)->Arg(10000);

// The floor for the frame above: one virtual call per element over a contiguous array of
// pointers to objects of a component's size, each allocated on its own as components are.
// (The types live outside this file's private namespace so the compiler must make a real
// virtual call, as the engine does, rather than inline the body.)
}  // namespace
struct BenchFloorBase {
  virtual ~BenchFloorBase() = default;
  virtual void Update() = 0;
};
struct BenchFloorCounter : BenchFloorBase {
  char body[sizeof(CountingUpdate) - sizeof(void*) - sizeof(int64_t)] = {};
  int64_t calls = 0;
  void Update() override;
};
__attribute__((noinline)) void BenchFloorCounter::Update() { ++calls; }
namespace {
using FloorBase = BenchFloorBase;
using FloorCounter = BenchFloorCounter;
void BM_VirtualCallFloor(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<FloorBase>> owned;
  std::vector<FloorBase*> list;
  for (int i = 0; i < n; ++i) {
    owned.push_back(std::make_unique<FloorCounter>());
    list.push_back(owned.back().get());
  }
  for (auto _ : state) {
    for (FloorBase* b : list) b->Update();
    benchmark::ClobberMemory();
  }
  PerUnit(state, "s_per_component", n);
}
BENCHMARK(BM_VirtualCallFloor)->Arg(10000);

// One frame over n components that override no hook: should cost what an empty frame costs.
void BM_FrameIdleComponents(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine e;
  Populate<Idle>(e, n);
  for (auto _ : state) e.Frame(kDt);
  PerUnit(state, "s_per_component", n);
}
BENCHMARK(BM_FrameIdleComponents)->Arg(10000);

// A frame with nothing in it.
void BM_FrameEmpty(benchmark::State& state) {
  Engine e;
  e.RunFrames(2, kDt);
  for (auto _ : state) e.Frame(kDt);
}
BENCHMARK(BM_FrameEmpty);

// Dereferencing live Refs, 1,024 targets visited in turn.
void BM_RefDereference(benchmark::State& state) {
  Engine e;
  std::vector<Ref<Idle>> refs;
  for (Idle* c : Populate<Idle>(e, 1024)) refs.emplace_back(c);
  size_t i = 0;
  int sum = 0;
  for (auto _ : state) {
    sum += refs[i]->value;
    i = (i + 1) & 1023;
    benchmark::DoNotOptimize(sum);
  }
  PerUnit(state, "s_per_deref", 1);
}
BENCHMARK(BM_RefDereference);

// n sequences, each started, waiting 0.05 s once and finishing: start to end, frames included.
// `owners` spreads them over that many components.
void BM_TimedSequences(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int owners = static_cast<int>(state.range(1));
  Engine e;
  std::vector<Waiter*> waiters = Populate<Waiter>(e, owners);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) waiters[i % owners]->StartSequence(waiters[i % owners]->WaitOnce(0.05f));
    while (e.scheduler.RunningCount() > 0) e.Frame(kDt);
  }
  PerUnit(state, "s_per_sequence", n);
}
BENCHMARK(BM_TimedSequences)
    ->Args({100000, 100000})
    ->Args({100000, 1000})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

// n delayed calls pending at once, from scheduling to firing, frames included.
void BM_DelayedCalls(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int owners = static_cast<int>(state.range(1));
  Engine e;
  std::vector<Waiter*> waiters = Populate<Waiter>(e, owners);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) waiters[i % owners]->Invoke("Ping", 0.01f * static_cast<float>(i % 5));
    while (e.scheduler.PendingInvokes() > 0) e.Frame(kDt);
  }
  PerUnit(state, "s_per_call", n);
}
BENCHMARK(BM_DelayedCalls)->Args({100000, 100000})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// Memory of an empty object with its transform: the object itself, its table slots and its
// place in the scene's root list, as live heap bytes per object over many objects.
void BM_EmptyObjectMemory(benchmark::State& state) {
  const int n = 10000;
  double bytesPerObject = 0, allocationsPerObject = 0;
  for (auto _ : state) {
    Engine e;
    e.CreateGameObject("warm-up");  // the scene and the tables exist before counting
    g_liveBytes = g_allocations = 0;
    g_tracking = true;
    for (int i = 0; i < n; ++i) e.CreateGameObject("Node");
    g_tracking = false;
    bytesPerObject = static_cast<double>(g_liveBytes) / n;
    allocationsPerObject = static_cast<double>(g_allocations) / n;
  }
  state.counters["bytes_per_object"] = bytesPerObject;
  state.counters["allocations_per_object"] = allocationsPerObject;
  state.counters["sizeof_GameObject"] = sizeof(GameObject);
}
BENCHMARK(BM_EmptyObjectMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wm
