// The `triggers` peer workload: n trigger boxes on a grid, m spheres bouncing along x
// through them, every enter and exit counted by a component on the box.
//
// The spheres move in their own FixedUpdate, the way a peer engine's script moves a body
// in its physics callback, so the step that follows sees the new places at once.
#include "bench/workload_triggers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "bench/workload.h"
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"

namespace wm {
namespace bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpacing = 4.0f;
// A box is 2 wide on a 4-unit grid, so a sphere of radius 0.3 touches it only while their centres
// are within 1.3 along x. That is under half the spacing, so a sphere can touch one box at most,
// which CountInside relies on.
constexpr float kHalfExtent = 1.0f;
constexpr float kRadius = 0.3f;
constexpr float kSpeed = 6.0f;

struct TriggerTally {
  int64_t entered = 0;
  int64_t exited = 0;
};

class TriggerCounter : public Behaviour {
  WM_COMPONENT(TriggerCounter, Behaviour)
  TriggerTally* tally = nullptr;
  void OnTriggerEnter(Collider&) override { ++tally->entered; }
  void OnTriggerExit(Collider&) override { ++tally->exited; }
};

class BouncingMover : public Behaviour {
  WM_COMPONENT(BouncingMover, Behaviour)
  float speed = kSpeed;
  float low = 0, high = 0;
  void FixedUpdate() override {
    Vector3& p = transform().localPosition;
    p.x += speed * engine().time.deltaTime();
    if (p.x > high) {
      // Put back on the bound as well as turned: with high at 14, 14.05 becomes 14 and the next
      // step goes to 13.9. Left beyond the bound, a sphere could still be outside a step later and
      // be turned again.
      p.x = high;
      speed = -speed;
    } else if (p.x < low) {
      p.x = low;
      speed = -speed;
    }
  }
};

class Triggers : public Workload {
 public:
  void SetUp(Engine& engine, const WorkloadArgs& args) override {
    n_ = std::max(args.n, 0);
    const int m = std::max(args.m, 0);
    InstallPhysics(engine);
    const int count = std::max(1, std::max(n_, m));
    // The smallest square side that holds the larger of n and m: n=10, m=5 gives side 4, 3 rows
    // and width 16. The count is at least 1, so side_ is never 0 and can be divided by.
    side_ = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (std::max(n_, m) + side_ - 1) / side_;
    const double width = side_ * static_cast<double>(kSpacing);

    // Built inactive and woken once set up, as a scene load does.
    for (int i = 0; i < n_; ++i) {
      GameObject* go = engine.CreateGameObject("Box");
      go->SetActive(false);
      go->transform().localPosition = {static_cast<float>(i % side_) * kSpacing, 0,
                                       static_cast<float>(i / side_) * kSpacing};
      auto* box = go->AddComponent<BoxCollider>();
      box->size = Vector3::one() * (2 * kHalfExtent);
      box->isTrigger = true;
      // All counters add to one tally inside the workload. It is set before the box is woken,
      // because the handlers use the pointer without a null check.
      go->AddComponent<TriggerCounter>()->tally = &tally_;
      go->SetActive(true);
    }
    for (int j = 0; j < m; ++j) {
      GameObject* go = engine.CreateGameObject("Sphere");
      go->SetActive(false);
      go->transform().localPosition = {static_cast<float>(-2.0 + std::fmod(j * 1.37, width)), 0,
                                       static_cast<float>(j % rows) * kSpacing};
      go->AddComponent<SphereCollider>()->radius = kRadius;
      auto* mover = go->AddComponent<BouncingMover>();
      mover->speed = j % 2 == 0 ? kSpeed : -kSpeed;
      mover->low = -2.0f;
      // The turning points lie 2 units beyond the centres of the first and last boxes, clear of
      // both: with side 4, from -2 to 14 around boxes at 0 to 12.
      mover->high = static_cast<float>(width - 2.0);
      go->SetActive(true);
      spheres_.push_back(go);
    }
  }

  int64_t Events() const override { return tally_.entered + tally_.exited; }
  // -1 switches off the main program's comparison of counts; Check judges the run instead.
  int64_t Expected(const WorkloadArgs&) const override { return -1; }
  int64_t Units(const WorkloadArgs& args) const override { return std::max(1, args.n + args.m); }

  bool Check(std::string& extraFields) override {
    const int inside = CountInside();
    extraFields = "entered=" + std::to_string(tally_.entered) + " exited=" + std::to_string(tally_.exited) +
                  " inside_now=" + std::to_string(inside);
    // Each sphere still in a box has one enter without an exit, so 40 entered and 37 exited needs
    // exactly 3 inside.
    return tally_.entered - tally_.exited == inside;
  }

 private:
  // Spheres touching a box, worked out from the final positions alone.
  int CountInside() const {
    int inside = 0;
    for (GameObject* s : spheres_) {
      Vector3 p = s->transform().localPosition;
      int col = static_cast<int>(std::lround(p.x / kSpacing));
      int row = static_cast<int>(std::lround(p.z / kSpacing));
      int box = row * side_ + col;
      // At the ends lround rounds a half away from zero: x = -2 gives column -1, and x = 14 with
      // side 4 gives column 4, which would otherwise name the next row's first box. Indices from
      // n_ up are grid places without a box.
      if (col < 0 || col >= side_ || row < 0 || box >= n_) continue;
      // How far the centre lies outside the box on each axis, 0 when within it. With x = 9.2 and
      // the box at 8 the gap is 0.2, and 0.04 <= 0.09 counts; at 9.4, 0.16 does not.
      Vector3 gap{std::max(std::fabs(p.x - col * kSpacing) - kHalfExtent, 0.0f),
                  std::max(std::fabs(p.y) - kHalfExtent, 0.0f),
                  std::max(std::fabs(p.z - row * kSpacing) - kHalfExtent, 0.0f)};
      if (gap.sqrMagnitude() <= kRadius * kRadius) ++inside;
    }
    return inside;
  }

  int n_ = 0;
  int side_ = 1;
  TriggerTally tally_;
  std::vector<GameObject*> spheres_;
};

const bool kTriggers = RegisterWorkload("triggers", [] { return std::unique_ptr<Workload>(new Triggers()); });

}  // namespace
}  // namespace bench

int RunTriggersWorkload(int n, int m, int frames) {
  bench::WorkloadArgs args;
  args.n = n;
  args.m = m;
  args.frames = std::max(frames, 0);
  // Declared before the engine so that it is destroyed after it: the counters in the engine point
  // into its tally.
  bench::Triggers workload;
  Engine engine;
  engine.log.capture = false;
  engine.time.fixedDeltaTime = bench::kFrame;  // one physics step per frame
  workload.SetUp(engine, args);

  auto begin = std::chrono::steady_clock::now();
  engine.RunFrames(args.frames, bench::kFrame);
  auto end = std::chrono::steady_clock::now();

  double wallMs = std::chrono::duration<double, std::milli>(end - begin).count();
  double perFrameUs = args.frames > 0 ? wallMs * 1e3 / args.frames : 0.0;
  double perNodeNs = args.frames > 0 ? wallMs * 1e6 / args.frames / static_cast<double>(workload.Units(args)) : 0.0;
  std::string extra;
  bool ok = workload.Check(extra);
  std::printf(
      "RESULT mode=triggers n=%d m=%d frames=%d wall_ms=%.3f per_frame_us=%.3f per_node_ns=%.3f events=%lld "
      "expected=-1 %s\n",
      n, m, args.frames, wallMs, perFrameUs, perNodeNs, static_cast<long long>(workload.Events()), extra.c_str());
  std::fflush(stdout);
  return ok ? 0 : 1;
}

}  // namespace wm
