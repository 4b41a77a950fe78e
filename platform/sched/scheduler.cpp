/*
 * Steps coroutine sequences and runs delayed calls, both kept in slot tables whose generation is
 * bumped on release, so entries still queued for a freed slot are recognised as stale and dropped.
 * A sequence runs until it awaits; the awaitable files its handle here, and a later frame phase
 * resumes it and frees the task once the root is done. The timed phases drain due entries into a
 * list, set aside those not yet allowed to run, and sort before running. A step can start more
 * work and grow the tables, so references into them may not survive it.
 */
#include "platform/sched/scheduler.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace wm {

Scheduler::~Scheduler() {
  for (auto& t : tasks_)
    if (t.live && t.root) t.root.destroy();
}

uint64_t Scheduler::Frame() const { return engine_.time.frameCount(); }
double Scheduler::Now() const { return engine_.time.time(); }

// ------------------------------------------------------------ sequences

SequenceHandle Scheduler::Start(Behaviour& owner, Sequence sequence) {
  if (!sequence.valid()) return {};
  uint32_t slot;
  if (!freeTasks_.empty()) {
    slot = freeTasks_.back();
    freeTasks_.pop_back();
  } else {
    slot = static_cast<uint32_t>(tasks_.size());
    tasks_.push_back({});
  }
  Task& t = tasks_[slot];
  t.root = sequence.Release();
  t.owner = owner.id();
  t.ownerPtr = &owner;
  t.live = true;
  t.stopRequested = false;
  // The awaitables find their task through the promise, so this must be set before the first step,
  // which may already await.
  t.root.promise().taskSlot = slot;
  t.root.promise().taskGeneration = t.generation;
  ++running_;
  SequenceHandle handle{slot, t.generation};
  t.ownerIndex = static_cast<uint32_t>(owner.sequences_.size());
  // Listed before the first step, because a sequence that ends in that step is removed from this
  // list by FreeTask.
  owner.sequences_.push_back(handle);
  Resume(slot, t.root);  // the first step runs at once
  // A sequence that never suspended is already freed here, so the caller gets an empty handle.
  return TaskLive(handle.slot, handle.generation) ? handle : SequenceHandle{};
}

// `h` is the innermost suspended coroutine and may be nested, whereas completion is judged on the
// task's root.
void Scheduler::Resume(uint32_t slot, std::coroutine_handle<> h) {
  tasks_[slot].running = true;
  h.resume();
  tasks_[slot].running = false;  // tasks_ may have grown, so index again
  FinishIfDone(slot);
}

void Scheduler::FinishIfDone(uint32_t slot) {
  Task& t = tasks_[slot];
  if (t.stopRequested) {
    FreeTask(slot);
    return;
  }
  if (!t.root.done()) return;
  // An error in a nested sequence is rethrown in the one awaiting it, so only what escapes the
  // root arrives here.
  if (auto err = t.root.promise().error) {
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& e) {
      if (t.ownerPtr && engine_.objects.Get(t.owner)) engine_.ReportException(*t.ownerPtr, "sequence", e.what());
      else engine_.log.Error(std::string("timed sequence failed: ") + e.what());
    } catch (...) {
      engine_.log.Error("timed sequence failed");
    }
  }
  FreeTask(slot);
}

void Scheduler::FreeTask(uint32_t slot) {
  Task& t = tasks_[slot];
  if (!t.live) return;
  // Cleared before the frame is destroyed: destructors of the sequence's locals may call Stop on
  // this same task, which must then do nothing.
  t.live = false;
  if (t.root) t.root.destroy();
  t.root = {};
  t.waiting = {};
  if (Behaviour* owner = t.ownerPtr; owner && engine_.objects.Get(t.owner)) {
    // Swap-remove by the stored index: a component running thousands of sequences
    // must not search its list each time one ends.
    auto& list = owner->sequences_;
    const uint32_t i = t.ownerIndex;
    if (i < list.size() && list[i].slot == slot && list[i].generation == t.generation) {
      list[i] = list.back();
      list.pop_back();
      // The moved handle's task must learn its new place. With [A, B, C], ending A puts C at index
      // 0 and sets C's ownerIndex to 0; ending C moves nothing.
      if (i < list.size()) tasks_[list[i].slot].ownerIndex = i;
    }
  }
  t.ownerPtr = nullptr;
  // Generations start at 1 and skip 0 on wrap-around, so a promise's default generation of 0 never
  // matches a live task.
  if (++t.generation == 0) t.generation = 1;
  freeTasks_.push_back(slot);
  --running_;
}

void Scheduler::Stop(SequenceHandle handle) {
  if (!TaskLive(handle.slot, handle.generation)) return;
  Task& t = tasks_[handle.slot];
  if (t.running) t.stopRequested = true;  // it is on the stack: free it once it yields
  else FreeTask(handle.slot);
}

void Scheduler::StopAll(Behaviour& owner) {
  // Works on a copy, since each FreeTask reorders and shrinks the owner's own list.
  auto handles = owner.sequences_;
  for (auto h : handles) Stop(h);
}

void Scheduler::WaitUntil(uint32_t slot, uint32_t generation, std::coroutine_handle<> h, double deadline) {
  if (!TaskLive(slot, generation)) return;
  Task& t = tasks_[slot];
  t.waiting = h;
  t.waitOrder = order_++;
  t.waitMinFrame = Frame() + 1;  // a wait always lasts at least until the next frame
  waits_.Add({deadline, slot, generation});
}

void Scheduler::WaitEndOfFrame(uint32_t slot, uint32_t generation, std::coroutine_handle<> h) {
  endOfFrame_.push_back({slot, generation, h});
}

void Scheduler::ResumeDue() {
  const double now = Now();
  const uint64_t frame = Frame();
  due_.clear();
  // The small slack makes a deadline of 2.0000000005 count as due at time 2.0.
  waits_.TakeDue(now + 1e-9, [&](const Wake& w) {
    if (!TaskLive(w.slot, w.generation)) return;  // stopped: its wake-up went stale
    Task& t = tasks_[w.slot];
    if (!t.waiting) return;
    if (t.waitMinFrame > frame) {
      deferred_.push_back(w);
      return;
    }
    due_.push_back({t.waitOrder, w.slot, w.generation, t.waiting});
    t.waiting = {};
  });
  for (auto& w : deferred_) waits_.Add(w);
  deferred_.clear();
  // Resume in the order the waits began, whatever their deadlines.
  std::sort(due_.begin(), due_.end(), [](const DueWake& a, const DueWake& b) { return a.order < b.order; });
  for (size_t i = 0; i < due_.size(); ++i) {
    if (i + 4 < due_.size()) __builtin_prefetch(due_[i + 4].handle.address());
    const DueWake w = due_[i];
    // Checked again because a sequence resumed earlier in this loop may have stopped this one.
    if (TaskLive(w.slot, w.generation)) Resume(w.slot, w.handle);
  }
}

void Scheduler::ResumeEndOfFrame() {
  std::vector<EndWake> batch;
  // Swapped out first, so a sequence that awaits the end of frame again lands in the next batch
  // instead of extending this loop.
  batch.swap(endOfFrame_);
  for (auto& w : batch)
    if (TaskLive(w.slot, w.generation)) Resume(w.slot, w.handle);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  Engine& e = Engine::Current();
  // A negative wait becomes zero; WaitUntil's minimum frame still holds it until the next frame.
  double dl = e.time.time() + (seconds > 0 ? seconds : 0);
  e.scheduler.WaitUntil(h.promise().taskSlot, h.promise().taskGeneration, h, dl);
}

void WaitNextFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  Engine& e = Engine::Current();
  // The deadline is already reached, so only the minimum frame delays the resume.
  e.scheduler.WaitUntil(h.promise().taskSlot, h.promise().taskGeneration, h, e.time.time());
}

void WaitEndOfFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  Engine::Current().scheduler.WaitEndOfFrame(h.promise().taskSlot, h.promise().taskGeneration, h);
}

// ---------------------------------------------------------- delayed calls

uint32_t Scheduler::AllocInvokeSlot() {
  if (!freeInvokes_.empty()) {
    uint32_t slot = freeInvokes_.back();
    freeInvokes_.pop_back();
    return slot;
  }
  invokes_.push_back({});
  return static_cast<uint32_t>(invokes_.size() - 1);
}

void Scheduler::Invoke(Behaviour& owner, const std::string& method, double delay, double interval, bool repeat) {
  const MethodInfo* info = owner.GetType().FindMethod(method);
  if (!info) {
    engine_.log.Error("Trying to Invoke method: " + owner.GetType().name + "." + method + " couldn't be called.");
    return;
  }
  const uint32_t slot = AllocInvokeSlot();
  InvokeSlot& s = invokes_[slot];
  s.live = true;
  s.owner = owner.id();
  s.info = info;
  s.interval = interval;
  s.repeat = repeat;
  ++invokeLive_;
  // At time 10, a delay of 0.5 is due at 10.5 with no frame limit, while a delay of 0 is due at 10
  // but not before the next frame.
  invokeQueue_.Add({Now() + std::max(0.0, delay), order_++, Frame() + (delay > 0 ? 0 : 1), slot, s.generation});
}

void Scheduler::At(double delay, ObjectId owner, std::function<void()> action) {
  const uint32_t slot = AllocInvokeSlot();
  InvokeSlot& s = invokes_[slot];
  s.live = true;
  s.owner = owner;
  // A null info marks the slot as an engine-side action, which CancelInvoke and IsInvoking pass
  // over.
  s.info = nullptr;
  actions_[slot] = std::move(action);
  s.repeat = false;
  ++invokeLive_;
  invokeQueue_.Add({Now() + std::max(0.0, delay), order_++, Frame() + 1, slot, s.generation});
}

void Scheduler::FreeInvoke(uint32_t slot) {
  InvokeSlot& s = invokes_[slot];
  if (!s.live) return;
  s.live = false;
  if (!s.info) actions_.erase(slot);
  // The queue entry stays in the wheel; the new generation makes RunDueInvokes discard it when it
  // comes up.
  if (++s.generation == 0) s.generation = 1;
  freeInvokes_.push_back(slot);
  --invokeLive_;
}

void Scheduler::CancelInvoke(const Behaviour& owner, const std::string* method) {
  for (uint32_t i = 0; i < invokes_.size(); ++i) {
    InvokeSlot& s = invokes_[i];
    if (s.live && s.info && s.owner == owner.id() && (!method || s.info->name == *method)) FreeInvoke(i);
  }
}

bool Scheduler::IsInvoking(const Behaviour& owner, const std::string* method) const {
  for (const InvokeSlot& s : invokes_)
    if (s.live && s.info && s.owner == owner.id() && (!method || s.info->name == *method)) return true;
  return false;
}

void Scheduler::RunDueInvokes() {
  const double now = Now();
  const uint64_t frame = Frame();
  // The due calls are taken out first, so calls scheduled while this phase runs wait
  // for a later frame; then they run in due-time order (scheduling order on ties).
  invokeDue_.clear();
  invokeQueue_.TakeDue(now + 1e-9, [&](const InvokeEntry& e) {
    const InvokeSlot& s = invokes_[e.slot];
    if (!s.live || s.generation != e.generation) return;  // cancelled
    (e.minFrame > frame ? invokeDeferred_ : invokeDue_).push_back(e);
  });
  std::sort(invokeDue_.begin(), invokeDue_.end(), [](const InvokeEntry& a, const InvokeEntry& b) { return b > a; });
  for (size_t i = 0; i < invokeDue_.size(); ++i) {
    if (i + 4 < invokeDue_.size())
      __builtin_prefetch(&invokes_[invokeDue_[i + 4].slot]);  // hide the next calls' misses
    const InvokeEntry e = invokeDue_[i];
    InvokeSlot* s = &invokes_[e.slot];
    if (!s->live || s->generation != e.generation) continue;  // cancelled by an earlier call this frame
    if (!s->info) {
      // Moved out before FreeInvoke erases it, and freed before it runs, so the action may
      // schedule new calls into this slot.
      auto action = std::move(actions_[e.slot]);
      FreeInvoke(e.slot);
      if (action) action();
      continue;
    }
    auto* owner = static_cast<Behaviour*>(engine_.objects.Get(s->owner));
    if (!owner) {  // removed: the call does not happen
      FreeInvoke(e.slot);
      continue;
    }
    // Copied out because the call below may grow invokes_ and leave `s` dangling.
    const MethodInfo* info = s->info;
    if (s->repeat) {
      // Counted from the old deadline, not from now, so lateness does not add up: due at 1.0 with
      // interval 0.1 but run at 1.03, it is next due at 1.1. An interval of 0 runs once per frame.
      double next = e.deadline + (s->interval > 0 ? s->interval : 0);
      // Queued before the call so that the method can cancel its own repetition, which makes this
      // entry stale.
      invokeDeferred_.push_back({next, order_++, frame + 1, e.slot, e.generation});
    } else {
      // Freed before the call, so inside it IsInvoking no longer counts this call and the method
      // may schedule itself again.
      FreeInvoke(e.slot);
    }
    engine_.CallHook(*owner, info->name.c_str(), [&] { info->call(*owner, Arg{}); });
  }
  for (auto& e : invokeDeferred_) invokeQueue_.Add(e);
  invokeDeferred_.clear();
}

}  // namespace wm
