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
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/sched/sequence.h"
#include "platform/sched/wait_wheel.h"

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
    uint32_t ownerIndex = 0;  // where this task's handle sits in the owner's list
    bool running = false;
    bool stopRequested = false;
    bool live = false;
    // A task waits on at most one thing at a time; its timed wait is kept here so the
    // wait wheel holds only small entries.
    std::coroutine_handle<> waiting;
    uint64_t waitOrder = 0;     // when the wait began: resume order within a frame
    uint64_t waitMinFrame = 0;  // the first frame the wait may end in
  };
  // A pending timed wait: its deadline and task (what it resumes lives in the task).
  struct Wake {
    double deadline;
    uint32_t slot, generation;
    bool operator>(const Wake& o) const { return deadline > o.deadline; }
  };
  struct DueWake {
    uint64_t order;
    uint32_t slot, generation;
    std::coroutine_handle<> handle;
  };
  struct EndWake {
    uint32_t slot, generation;
    std::coroutine_handle<> handle;
  };
  struct InvokeEntry {
    double deadline;  // when it is due
    uint64_t order;
    uint64_t minFrame;
    uint32_t slot, generation;
    bool operator>(const InvokeEntry& o) const {
      return deadline != o.deadline ? deadline > o.deadline : order > o.order;
    }
  };
  struct InvokeSlot {
    // What a due call reads comes first, in one cache line.
    uint32_t generation = 1;
    bool live = false;
    bool repeat = false;
    ObjectId owner;
    const MethodInfo* info = nullptr;
    double interval = 0;  // the name is info->name; engine-side actions (no info) live in actions_
  };

  bool TaskLive(uint32_t slot, uint32_t generation) const {
    return slot < tasks_.size() && tasks_[slot].live && tasks_[slot].generation == generation;
  }
  void Resume(uint32_t slot, std::coroutine_handle<> h);
  void FinishIfDone(uint32_t slot);
  void FreeTask(uint32_t slot);
  uint32_t AllocInvokeSlot();
  void FreeInvoke(uint32_t slot);
  uint64_t Frame() const;
  double Now() const;

  Engine& engine_;
  std::vector<Task> tasks_;
  std::vector<uint32_t> freeTasks_;
  size_t running_ = 0;
  WaitWheel<Wake> waits_;
  std::vector<EndWake> endOfFrame_;
  std::vector<DueWake> due_;
  std::vector<Wake> deferred_;
  uint64_t order_ = 0;

  std::vector<InvokeSlot> invokes_;
  std::vector<uint32_t> freeInvokes_;
  size_t invokeLive_ = 0;
  WaitWheel<InvokeEntry> invokeQueue_;
  std::vector<InvokeEntry> invokeDue_, invokeDeferred_;
  std::unordered_map<uint32_t, std::function<void()>> actions_;  // rare, so kept out of the slots
};

}  // namespace wm
