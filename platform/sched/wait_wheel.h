#pragma once
// WaitWheel: the pending timed waits of one scheduler, bucketed by deadline.
//
// Waits land in a ring of buckets 1/1024 s of game time wide covering the next 4 s;
// later deadlines wait in a heap until they come within reach. Adding a wait is a
// push onto its bucket, and each frame looks only at the buckets its game time passed
// through, so thousands of running sequences cost little more than the ones that wake.
// T needs a `double deadline` and an `operator>` ordering by it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sched/quad_heap.h"

namespace wm {

template <class T>
class WaitWheel {
 public:
  static constexpr double kBucketSeconds = 1.0 / 1024;  // a power of two: exact ticks
  static constexpr uint64_t kBuckets = 4096;            // 4 s of buckets

  WaitWheel() : ring_(kBuckets) {}

  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }

  void Add(const T& entry) {
    ++count_;
    uint64_t tick = Tick(entry.deadline);
    if (tick < scanTick_) tick = scanTick_;  // already due: the next scan takes it
    if (tick - scanTick_ < kBuckets) ring_[tick % kBuckets].push_back(entry);
    else later_.push(entry);
  }

  /// Removes every entry whose deadline is at or before `now` and hands it to take(entry);
  /// take must not Add (collect first, add after).
  template <class F>
  void TakeDue(double now, F&& take) {
    if (count_ == 0) return;
    uint64_t limit = Tick(now);
    if (limit < scanTick_) limit = scanTick_;
    // Far waits that came within reach join the ring first (an entry may share a
    // bucket with others a whole turn earlier or later; each is checked by deadline).
    while (!later_.empty() && Tick(later_.top().deadline) < limit + kBuckets) {
      T e = later_.top();
      later_.pop();
      uint64_t tick = Tick(e.deadline);
      ring_[(tick < scanTick_ ? scanTick_ : tick) % kBuckets].push_back(e);
    }
    const uint64_t last = limit - scanTick_ < kBuckets ? limit : scanTick_ + kBuckets - 1;
    for (uint64_t t = scanTick_; t <= last; ++t) {
      std::vector<T>& bucket = ring_[t % kBuckets];
      size_t keep = 0;
      for (size_t i = 0; i < bucket.size(); ++i) {
        if (bucket[i].deadline <= now) {
          --count_;
          take(bucket[i]);
        } else {
          bucket[keep++] = bucket[i];
        }
      }
      bucket.resize(keep);
    }
    scanTick_ = limit;
  }

 private:
  static uint64_t Tick(double seconds) {
    const double ticks = std::floor(seconds / kBucketSeconds);
    if (!(ticks > 0)) return 0;
    return ticks < 4e18 ? static_cast<uint64_t>(ticks) : uint64_t{4'000'000'000'000'000'000};  // "never"
  }

  std::vector<std::vector<T>> ring_;
  QuadHeap<T> later_;
  uint64_t scanTick_ = 0;  // every entry in the ring is due at this tick or later
  size_t count_ = 0;
};

}  // namespace wm
