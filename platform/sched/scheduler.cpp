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
  t.root.promise().taskSlot = slot;
  t.root.promise().taskGeneration = t.generation;
  ++running_;
  SequenceHandle handle{slot, t.generation};
  owner.sequences_.push_back(handle);
  Resume(slot, t.root);  // the first step runs at once
  return TaskLive(handle.slot, handle.generation) ? handle : SequenceHandle{};
}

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
  t.live = false;
  if (t.root) t.root.destroy();
  t.root = {};
  if (Behaviour* owner = t.ownerPtr; owner && engine_.objects.Get(t.owner)) {
    auto& list = owner->sequences_;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].slot == slot && list[i].generation == t.generation) {
        list[i] = list.back();
        list.pop_back();
        break;
      }
  }
  t.ownerPtr = nullptr;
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
  auto handles = owner.sequences_;
  for (auto h : handles) Stop(h);
}

void Scheduler::WaitUntil(uint32_t slot, uint32_t generation, std::coroutine_handle<> h, double deadline) {
  // A wait always lasts at least until the next frame.
  waits_.push({deadline, order_++, Frame() + 1, slot, generation, h});
}

void Scheduler::WaitEndOfFrame(uint32_t slot, uint32_t generation, std::coroutine_handle<> h) {
  endOfFrame_.push_back({slot, generation, h});
}

void Scheduler::ResumeDue() {
  const double now = Now();
  const uint64_t frame = Frame();
  due_.clear();
  while (!waits_.empty() && waits_.top().deadline <= now + 1e-9) {
    const Wake& w = waits_.top();
    if (TaskLive(w.slot, w.generation)) (w.minFrame > frame ? deferred_ : due_).push_back(w);
    waits_.pop();
  }
  for (auto& w : deferred_) waits_.push(w);
  deferred_.clear();
  // Resume in the order the waits began, whatever their deadlines.
  std::sort(due_.begin(), due_.end(), [](const Wake& a, const Wake& b) { return a.order < b.order; });
  for (size_t i = 0; i < due_.size(); ++i) {
    Wake w = due_[i];
    if (TaskLive(w.slot, w.generation)) Resume(w.slot, w.handle);
  }
}

void Scheduler::ResumeEndOfFrame() {
  std::vector<EndWake> batch;
  batch.swap(endOfFrame_);
  for (auto& w : batch)
    if (TaskLive(w.slot, w.generation)) Resume(w.slot, w.handle);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  Engine& e = Engine::Current();
  double dl = e.time.time() + (seconds > 0 ? seconds : 0);
  e.scheduler.WaitUntil(h.promise().taskSlot, h.promise().taskGeneration, h, dl);
}

void WaitNextFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  Engine& e = Engine::Current();
  e.scheduler.WaitUntil(h.promise().taskSlot, h.promise().taskGeneration, h, e.time.time());
}

void WaitEndOfFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
  Engine::Current().scheduler.WaitEndOfFrame(h.promise().taskSlot, h.promise().taskGeneration, h);
}

// ---------------------------------------------------------- delayed calls

void Scheduler::Invoke(Behaviour& owner, const std::string& method, double delay, double interval, bool repeat) {
  const MethodInfo* info = owner.GetType().FindMethod(method);
  if (!info) {
    engine_.log.Error("Trying to Invoke method: " + owner.GetType().name + "." + method + " couldn't be called.");
    return;
  }
  uint32_t slot;
  if (!freeInvokes_.empty()) {
    slot = freeInvokes_.back();
    freeInvokes_.pop_back();
  } else {
    slot = static_cast<uint32_t>(invokes_.size());
    invokes_.push_back({});
  }
  InvokeSlot& s = invokes_[slot];
  s.live = true;
  s.owner = owner.id();
  s.method = method;
  s.info = info;
  s.action = nullptr;
  s.interval = interval;
  s.repeat = repeat;
  ++invokeLive_;
  invokeQueue_.push({Now() + std::max(0.0, delay), order_++, Frame() + (delay > 0 ? 0 : 1), slot, s.generation});
}

void Scheduler::At(double delay, ObjectId owner, std::function<void()> action) {
  uint32_t slot;
  if (!freeInvokes_.empty()) {
    slot = freeInvokes_.back();
    freeInvokes_.pop_back();
  } else {
    slot = static_cast<uint32_t>(invokes_.size());
    invokes_.push_back({});
  }
  InvokeSlot& s = invokes_[slot];
  s.live = true;
  s.owner = owner;
  s.method.clear();
  s.info = nullptr;
  s.action = std::move(action);
  s.repeat = false;
  ++invokeLive_;
  invokeQueue_.push({Now() + std::max(0.0, delay), order_++, Frame() + 1, slot, s.generation});
}

void Scheduler::FreeInvoke(uint32_t slot) {
  InvokeSlot& s = invokes_[slot];
  if (!s.live) return;
  s.live = false;
  s.action = nullptr;
  if (++s.generation == 0) s.generation = 1;
  freeInvokes_.push_back(slot);
  --invokeLive_;
}

void Scheduler::CancelInvoke(const Behaviour& owner, const std::string* method) {
  for (uint32_t i = 0; i < invokes_.size(); ++i) {
    InvokeSlot& s = invokes_[i];
    if (s.live && s.info && s.owner == owner.id() && (!method || s.method == *method)) FreeInvoke(i);
  }
}

bool Scheduler::IsInvoking(const Behaviour& owner, const std::string* method) const {
  for (const InvokeSlot& s : invokes_)
    if (s.live && s.info && s.owner == owner.id() && (!method || s.method == *method)) return true;
  return false;
}

void Scheduler::RunDueInvokes() {
  const double now = Now();
  const uint64_t frame = Frame();
  // Calls scheduled while this phase runs wait for a later frame.
  const uint64_t phaseOrder = order_;
  while (!invokeQueue_.empty() && invokeQueue_.top().due <= now + 1e-9) {
    InvokeEntry e = invokeQueue_.top();
    invokeQueue_.pop();
    InvokeSlot* s = &invokes_[e.slot];
    if (!s->live || s->generation != e.generation) continue;
    if (e.minFrame > frame || e.order >= phaseOrder) {
      invokeDeferred_.push_back(e);
      continue;
    }
    if (s->action) {
      auto action = std::move(s->action);
      FreeInvoke(e.slot);
      action();
      continue;
    }
    auto* owner = static_cast<Behaviour*>(engine_.objects.Get(s->owner));
    if (!owner) {  // removed: the call does not happen
      FreeInvoke(e.slot);
      continue;
    }
    const MethodInfo* info = s->info;
    if (s->repeat) {
      double next = e.due + (s->interval > 0 ? s->interval : 0);
      invokeDeferred_.push_back({next, order_++, frame + 1, e.slot, e.generation});
    } else {
      FreeInvoke(e.slot);
    }
    engine_.CallHook(*owner, info->name.c_str(), [&] { info->call(*owner, Arg{}); });
  }
  for (auto& e : invokeDeferred_) invokeQueue_.push(e);
  invokeDeferred_.clear();
}

}  // namespace wm
