#pragma once
// Scheduler: runs timed sequences and delayed calls for one engine.
//
// Sequences live in task slots (slot + generation, like object ids) so a stopped
// sequence's pending wake-ups simply go stale. Delayed calls keep the caller's
// id and are skipped once it has been removed.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/sched/sequence.h"

namespace wm {

class Engine;

class Scheduler {
 public:
  explicit Scheduler(Engine& engine) : engine_(engine) {}
  ~Scheduler();

  // --- timed sequences
  SequenceHandle Start(Behaviour& owner, Sequence sequence);
  void Stop(SequenceHandle handle);
  /// Stops every sequence the component owns.
  void StopAll(Behaviour& owner);
  /// Called by the awaitables.
  void WaitUntil(uint32_t slot, uint32_t generation, std::coroutine_handle<> h, double deadline);
  void WaitEndOfFrame(uint32_t slot, uint32_t generation, std::coroutine_handle<> h);
  /// Frame phase: resume the sequences whose wait is over, in the order they started waiting.
  void ResumeDue();
  /// Frame phase: resume the sequences waiting for the end of the frame.
  void ResumeEndOfFrame();
  size_t RunningCount() const { return running_; }

  // --- delayed calls
  /// Schedules `method` of `owner` after `delay` seconds, repeating every `interval` if > 0.
  void Invoke(Behaviour& owner, const std::string& method, double delay, double interval, bool repeat);
  /// Schedules an engine-side action (deferred Destroy and the like) at game time `due`.
  void At(double delay, ObjectId owner, std::function<void()> action);
  void CancelInvoke(const Behaviour& owner, const std::string* method);
  bool IsInvoking(const Behaviour& owner, const std::string* method) const;
  /// Frame phase: run the delayed calls that are due, in due-time order.
  void RunDueInvokes();
  size_t PendingInvokes() const { return invokeLive_; }

 private:
  struct Task {
    Sequence::Handle root;
    uint32_t generation = 1;
    ObjectId owner;
    Behaviour* ownerPtr = nullptr;
    bool running = false;
    bool stopRequested = false;
    bool live = false;
  };
  struct Wake {
    double deadline;
    uint64_t order;
    uint64_t minFrame;
    uint32_t slot, generation;
    std::coroutine_handle<> handle;
    bool operator>(const Wake& o) const { return deadline != o.deadline ? deadline > o.deadline : order > o.order; }
  };
  struct EndWake {
    uint32_t slot, generation;
    std::coroutine_handle<> handle;
  };
  struct InvokeEntry {
    double due;
    uint64_t order;
    uint64_t minFrame;
    uint32_t slot, generation;
    bool operator>(const InvokeEntry& o) const { return due != o.due ? due > o.due : order > o.order; }
  };
  struct InvokeSlot {
    uint32_t generation = 1;
    bool live = false;
    ObjectId owner;
    std::string method;
    const MethodInfo* info = nullptr;
    std::function<void()> action;  // engine-side actions instead of a method
    double interval = 0;
    bool repeat = false;
  };

  bool TaskLive(uint32_t slot, uint32_t generation) const {
    return slot < tasks_.size() && tasks_[slot].live && tasks_[slot].generation == generation;
  }
  void Resume(uint32_t slot, std::coroutine_handle<> h);
  void FinishIfDone(uint32_t slot);
  void FreeTask(uint32_t slot);
  void FreeInvoke(uint32_t slot);
  uint64_t Frame() const;
  double Now() const;

  Engine& engine_;
  std::vector<Task> tasks_;
  std::vector<uint32_t> freeTasks_;
  size_t running_ = 0;
  std::priority_queue<Wake, std::vector<Wake>, std::greater<>> waits_;
  std::vector<EndWake> endOfFrame_;
  std::vector<Wake> due_, deferred_;
  uint64_t order_ = 0;

  std::vector<InvokeSlot> invokes_;
  std::vector<uint32_t> freeInvokes_;
  size_t invokeLive_ = 0;
  std::priority_queue<InvokeEntry, std::vector<InvokeEntry>, std::greater<>> invokeQueue_;
  std::vector<InvokeEntry> invokeDeferred_;
};

}  // namespace wm
