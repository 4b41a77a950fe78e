#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/frame_profile.h"
#include "platform/store/memory_store.h"

namespace wm {

Engine* Engine::current_ = nullptr;

Engine::Engine() : previous_(current_) { current_ = this; }

Engine::~Engine() {
  current_ = this;  // hooks that run during shutdown reach this engine
  scenes.UnloadAll();
  current_ = previous_;
}

KeyValueStore& Engine::store() {
  if (!store_) store_ = std::make_unique<MemoryStore>();
  return *store_;
}

void Engine::SetStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }

// The frame. This is the one place that fixes the order of a frame; every
// component and system relies on it.
void Engine::Frame(float unscaledDt) {
  // Refs and new objects resolve in the engine whose frame runs.
  Engine* saved = current_;
  ObjectTable* savedTable = ObjectTable::current;
  current_ = this;
  ObjectTable::current = &objects;

  // 1. Time: scaled delta from the real one; game time advances.
  time.frameCount_++;
  time.unscaledDeltaTime_ = unscaledDt;
  time.unscaledTime_ += unscaledDt;
  time.deltaTime_ = unscaledDt * time.timeScale_;
  time.time_ += time.deltaTime_;
  PhaseClock clock(profile);  // measures only while the developer overlay reads it

  // 2. Input for this frame.
  input.BeginFrame(unscaledDt);
  clock.Mark(FramePhase::Input);

  // 3. Start point: components enabled since the last one get their Start.
  RunStartPoint();
  clock.Mark(FramePhase::Start);

  // 4. Physics steps, as many as fit the game time that passed (at most the cap).
  RunPhysicsSteps();
  clock.Mark(FramePhase::Physics);

  // 5. UI events (clicks, toggles).
  if (uiEvents) uiEvents();
  clock.Mark(FramePhase::UiEvents);

  // 6. Update.
  Dispatch(kHookUpdate);
  clock.Mark(FramePhase::Update);

  // 7. Timed sequences whose wait is over.
  scheduler.ResumeDue();
  clock.Mark(FramePhase::Sequences);

  // 8. Delayed calls that are due.
  scheduler.RunDueInvokes();
  clock.Mark(FramePhase::Invokes);

  // 9. LateUpdate, then the immediate-mode GUI pass.
  Dispatch(kHookLateUpdate);
  clock.Mark(FramePhase::LateUpdate);
  if (guiBegin) guiBegin();
  Dispatch(kHookOnGUI);
  if (guiEnd) guiEnd();
  clock.Mark(FramePhase::Gui);

  // 10. End of frame. Removals come after everything that ran this frame could
  // still see the objects; the scene load comes last so it replaces a settled world.
  scheduler.ResumeEndOfFrame();
  FlushDestroys();
  scenes.EndOfFrame();
  clock.Mark(FramePhase::EndOfFrame);
  clock.Finish();

  current_ = saved;
  ObjectTable::current = savedTable;
}

void Engine::RunPhysicsSteps() {
  int steps = 0;
  while (time.fixedTime_ + time.fixedDeltaTime <= time.time_ + 1e-9) {
    if (steps == time.maxPhysicsStepsPerFrame) {
      // Keep the step grid: drop whole steps, so the next one is due as it would have been.
      double dropped = std::floor((time.time_ - time.fixedTime_) / time.fixedDeltaTime) * time.fixedDeltaTime;
      time.fixedTime_ += dropped;
      WarnCapOnce(warnedPhysicsCap_, "a frame needed more than " + std::to_string(steps) + " physics steps; dropped " +
                                         std::to_string(dropped) + " s of physics time (shown once)");
      break;
    }
    ++steps;
    time.fixedTime_ += time.fixedDeltaTime;
    RunStartPoint();
    time.inFixedStep = true;
    Dispatch(kHookFixedUpdate);
    // Agents move first, so the physics step places their colliders and sees their triggers.
    if (navigationStep) navigationStep(time.fixedDeltaTime);
    if (physicsStep) physicsStep(time.fixedDeltaTime);  // also delivers trigger and collision hooks
    time.inFixedStep = false;
  }
}

void Engine::WarnCapOnce(bool& warned, const std::string& text) {
  if (warned) return;
  warned = true;
  log.Warning(text);
}

void Engine::RunFrames(int n, float dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

void Engine::RunFor(double seconds, float dt) {
  double end = time.unscaledTime() + seconds - 1e-9;
  while (time.unscaledTime() < end) Frame(dt);
}

void Engine::RunForGameTime(double seconds, float dt, int maxFrames) {
  double end = time.time_ + seconds - 1e-9;
  for (int i = 0; i < maxFrames && time.time_ < end; ++i) Frame(dt);
}

// ---------------------------------------------------------------- dispatch

void Engine::RebuildLists() {
  for (HookList* l : {&fixedList_, &updateList_, &lateList_, &guiList_}) l->all.clear();
  for (auto& scene : scenes.loadedScenes())
    for (auto& root : scene->rootObjects()) CollectLists(*root);
  listsDirty_ = false;
  RunnableChanged();
}

void Engine::CollectLists(GameObject& go) {
  if (go.hookMask_ & (kHookFixedUpdate | kHookUpdate | kHookLateUpdate | kHookOnGUI)) {
    for (auto& c : go.components_) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b || !b->hookMask_) continue;
      if (b->hookMask_ & kHookFixedUpdate) fixedList_.all.push_back(b);
      if (b->hookMask_ & kHookUpdate) updateList_.all.push_back(b);
      if (b->hookMask_ & kHookLateUpdate) lateList_.all.push_back(b);
      if (b->hookMask_ & kHookOnGUI) guiList_.all.push_back(b);
    }
  }
  for (auto& ch : go.children_) CollectLists(*ch);
}

void Engine::Compact(HookList& list) {
  list.run.clear();
  list.at.clear();
  for (size_t i = 0; i < list.all.size(); ++i) {
    Behaviour* b = list.all[i];
    if (!b->enabled_ || !b->started_ || !b->objectActive_) continue;
    list.run.push_back(b);
    list.at.push_back(static_cast<uint32_t>(i));
  }
  list.compactedAt = runnableVersion_;
}

// Walks the runnable behaviours without looking at their flags. When a hook changes some
// behaviour's flags, the rest of the pass goes on over every listed behaviour with the
// flags read live, exactly as if none had been compacted away. Objects made during the pass
// join next time; removals wait for the end of the frame, so every pointer stays valid.
template <class Call>
void Engine::RunList(HookList& list, const char* name, Call call) {
  if (list.compactedAt != runnableVersion_) Compact(list);
  const uint64_t version = runnableVersion_;
  const size_t n = list.run.size();
  Behaviour* const* run = list.run.data();
  size_t i = 0;
  for (; i < n; ++i) {
    if (i + 8 < n) __builtin_prefetch(run[i + 8]);
    Behaviour* b = run[i];
    hookComponent_ = b;
    try {
      call(b);
    } catch (const std::exception& e) {
      ReportException(*b, name, e.what());
    } catch (...) {
      ReportException(*b, name, "unknown exception");
    }
    if (runnableVersion_ != version) break;
  }
  hookComponent_ = nullptr;
  if (i >= n) return;
  const size_t total = list.all.size();
  for (size_t j = list.at[i] + 1; j < total; ++j) {
    Behaviour* b = list.all[j];
    if (!b->enabled_ || !b->started_ || !b->objectActive_) continue;
    CallHook(*b, name, [&] { call(b); });
  }
}

void Engine::Dispatch(HookBit hook) {
  if (listsDirty_) RebuildLists();
  // One loop per hook keeps the hook choice out of the per-component work.
  switch (hook) {
    case kHookFixedUpdate: RunList(fixedList_, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); }); break;
    case kHookUpdate: RunList(updateList_, "Update", [](Behaviour* b) { b->Update(); }); break;
    case kHookLateUpdate: RunList(lateList_, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); }); break;
    case kHookOnGUI: RunList(guiList_, "OnGUI", [](Behaviour* b) { b->OnGUI(); }); break;
    default: break;
  }
}

void Engine::DispatchToObject(GameObject& target, HookBit hook, const std::function<void(Behaviour&)>& call) {
  const char* name = hook == kHookTriggerEnter  ? "OnTriggerEnter"
                     : hook == kHookTriggerStay ? "OnTriggerStay"
                     : hook == kHookTriggerExit ? "OnTriggerExit"
                                                : "OnCollisionEnter";
  if (!(target.hookMask_ & hook)) return;
  ObjectId targetId = target.id();
  for (size_t i = 0; i < target.components_.size(); ++i) {
    if (objects.Get(targetId) == nullptr || !target.activeInHierarchy_) return;
    auto* b = dynamic_cast<Behaviour*>(target.components_[i].get());
    if (!b || !(b->hookMask_ & hook) || !b->enabled_ || !b->started_) continue;
    CallHook(*b, name, [&] { call(*b); });
  }
}

void Engine::ReportException(Component& c, const std::string& hook, const std::string& message) {
  log.Hook({c.gameObject().name, c.GetType().name, hook, message});
}

// --------------------------------------------------------------- lifecycle

void Engine::QueueStart(Behaviour& b) {
  if (b.started_ || b.startQueued_) return;
  b.startQueued_ = true;
  pendingStarts_.push_back(b.id());
}

void Engine::RunStartPoint() {
  // Starts may enable more components; those start at this same point.
  constexpr int kStartRounds = 64;
  for (int round = 0; round < kStartRounds && !pendingStarts_.empty(); ++round) {
    std::vector<ObjectId> batch;
    batch.swap(pendingStarts_);
    for (ObjectId id : batch) {
      auto* b = static_cast<Behaviour*>(objects.Get(id));
      if (!b) continue;
      b->startQueued_ = false;
      if (b->started_ || !b->enabled_ || !b->gameObject_->activeInHierarchy_) continue;
      b->started_ = true;
      RunnableChanged();
      CallHook(*b, "Start", [&] { b->Start(); });
    }
  }
  if (!pendingStarts_.empty())
    WarnCapOnce(warnedStartCap_, "Start kept enabling components for " + std::to_string(kStartRounds) +
                                     " rounds; the rest start at the next start point (shown once)");
}

void Engine::ActivateBehaviour(Behaviour& b) {
  GameObject& go = *b.gameObject_;
  if (!b.awoken_) {
    b.awoken_ = true;
    CallHook(b, "Awake", [&] { b.Awake(); });
    if (!go.activeInHierarchy_) return;
  }
  if (b.enabled_ && !b.enableHooked_) {
    b.enableHooked_ = true;
    CallHook(b, "OnEnable", [&] { b.OnEnable(); });
    QueueStart(b);
  }
}

void Engine::DeactivateBehaviour(Behaviour& b) {
  scheduler.StopAll(b);
  if (b.enableHooked_) {
    b.enableHooked_ = false;
    CallHook(b, "OnDisable", [&] { b.OnDisable(); });
  }
}

void Engine::RefreshActive(GameObject& go) { RefreshActive(std::vector<GameObject*>{&go}); }

void Engine::RefreshActive(const std::vector<GameObject*>& tops) {
  // First every object takes its new state, then the hooks run: an Awake that looks for a
  // tagged object finds it wherever it sits in the subtree or the scene being woken.
  std::vector<ActiveChange> changed;
  for (GameObject* go : tops) MarkActive(*go, changed);
  for (const ActiveChange& c : changed) RunActiveHooks(c);
}

void Engine::MarkActive(GameObject& go, std::vector<ActiveChange>& changed) {
  bool want = go.activeSelf_ && !go.destroyPending_ &&
              (go.parent_ ? go.parent_->activeInHierarchy_ : (go.scene_ && go.scene_->loaded_));
  if (want == go.activeInHierarchy_) return;  // nothing below changes either
  go.activeInHierarchy_ = want;
  RunnableChanged();
  for (auto& c : go.components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->objectActive_ = want;
  changed.push_back({go.id(), want});
  for (auto& child : go.children_) MarkActive(*child, changed);
}

void Engine::RunActiveHooks(const ActiveChange& change) {
  auto* go = static_cast<GameObject*>(objects.Get(change.object));
  // An object a hook has switched back since runs nothing here: that switch ran its hooks.
  for (size_t i = 0; go && go->activeInHierarchy_ == change.active && i < go->components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
    if (!b) continue;
    if (change.active) ActivateBehaviour(*b);
    else DeactivateBehaviour(*b);
    go = static_cast<GameObject*>(objects.Get(change.object));  // a hook may have removed it
  }
}

// ----------------------------------------------------------------- objects

GameObject* Engine::CreateGameObject(const std::string& name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* go = owned.get();
  go->name = name;
  if (parent) {
    go->parent_ = parent;
    go->scene_ = parent->scene_;
    parent->children_.push_back(std::move(owned));
  } else {
    Scene& scene = scenes.CreationScene();
    go->scene_ = &scene;
    scene.roots_.push_back(std::move(owned));
  }
  MarkHierarchyDirty();
  RefreshActive(*go);
  return go;
}

void Engine::Destroy(Object* target, float delay) {
  if (!target) return;
  if (dynamic_cast<Transform*>(target)) {
    log.Error("Destroying the transform component is not allowed; destroy its object instead");
    return;
  }
  if (delay > 0) {
    ObjectId id = target->id();
    scheduler.At(delay, {}, [this, id] { Destroy(objects.Get(id)); });
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(target)) go->destroyPending_ = true;
  pendingDestroys_.push_back(target->id());
}

void Engine::FlushDestroys() {
  // Hooks run during removal may ask for more removals; they go in the same pass.
  constexpr int kDestroyRounds = 16;
  for (int round = 0; round < kDestroyRounds && !pendingDestroys_.empty(); ++round) {
    std::vector<ObjectId> batch;
    batch.swap(pendingDestroys_);
    for (ObjectId id : batch) {
      Object* o = objects.Get(id);
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(*go);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(*c);
    }
  }
  if (!pendingDestroys_.empty())
    WarnCapOnce(warnedDestroyCap_, "removals kept asking for more removals for " + std::to_string(kDestroyRounds) +
                                       " rounds; the rest go at the end of the next frame (shown once)");
}

void Engine::RunDestroyHooks(GameObject& go) {
  ObjectId id = go.id();
  for (size_t i = 0; i < go.components_.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(go.components_[i].get())) {
      scheduler.StopAll(*b);
      if (b->awoken_) CallHook(*b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    if (!objects.Get(id)) return;
  }
  for (size_t i = 0; i < go.children_.size(); ++i) RunDestroyHooks(*go.children_[i]);
}

void Engine::DestroyNow(GameObject& go) {
  go.destroyPending_ = true;
  RefreshActive(go);  // OnDisable for what was active, sequences stop
  RunDestroyHooks(go);
  std::vector<std::unique_ptr<GameObject>>& siblings = go.parent_ ? go.parent_->children_ : go.scene_->roots_;
  // Searched from the back: unloading a scene removes its roots last first, which keeps
  // that linear instead of quadratic in the number of roots.
  auto it = std::find_if(siblings.rbegin(), siblings.rend(), [&](auto& p) { return p.get() == &go; });
  if (it != siblings.rend()) {
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(std::next(it).base());
    owned.reset();
  }
  MarkHierarchyDirty();
}

void Engine::DestroyComponentNow(Component& c) {
  GameObject& go = c.gameObject();
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    if (go.activeInHierarchy_) DeactivateBehaviour(*b);
    scheduler.StopAll(*b);
    if (b->awoken_) CallHook(*b, "OnDestroy", [&] { b->OnDestroy(); });
  }
  auto& comps = go.components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
  if (it != comps.end()) {
    std::unique_ptr<Component> owned = std::move(*it);
    comps.erase(it);
    go.hookMask_ = 0;
    for (auto& rest : comps) go.hookMask_ |= static_cast<uint8_t>(rest->GetType().hookMask);
  }
  MarkHierarchyDirty();
}

// ----------------------------------------------------------------- lookups

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) const {
  ForEachObjectUntil([&](GameObject& go) {
    fn(go);
    return false;
  });
}

void Engine::ForEachObjectUntil(const std::function<bool(GameObject&)>& fn) const {
  std::function<bool(GameObject&)> walk = [&](GameObject& go) {
    if (fn(go)) return true;
    for (size_t i = 0; i < go.children_.size(); ++i)
      if (walk(*go.children_[i])) return true;
    return false;
  };
  for (auto& scene : scenes.loadedScenes())
    for (size_t i = 0; i < scene->rootObjects().size(); ++i)
      if (walk(*scene->rootObjects()[i])) return;
}

GameObject* Engine::FindPreferActive(const std::string& path) const {
  std::vector<GameObject*> found;
  for (auto& scene : scenes.loadedScenes())
    for (GameObject* go : scene->FindAll(path)) found.push_back(go);
  if (found.empty() && path.find('/') == std::string::npos)
    ForEachObject([&](GameObject& go) {
      if (go.name == path) found.push_back(&go);
    });
  for (GameObject* go : found)
    if (go->activeInHierarchy()) return go;
  return found.empty() ? nullptr : found.front();
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  if (tag == ObjectTag::kUntagged) {
    GameObject* found = nullptr;
    ForEachObjectUntil([&](GameObject& go) {
      if (go.activeInHierarchy_ && go.tag == tag) found = &go;
      return found != nullptr;
    });
    return found;
  }
  uint32_t id = 0;
  const std::vector<GameObject*>* list = ObjectTag::Lookup(tag, id) ? index.Tagged(id) : nullptr;
  if (!list) return nullptr;
  for (GameObject* go : *list) {
    if (!index.InLoadedScene(*go)) break;  // the rest are outside the loaded scenes too
    if (go->activeInHierarchy_) return go;
  }
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  if (tag == ObjectTag::kUntagged) {
    ForEachObject([&](GameObject& go) {
      if (go.activeInHierarchy_ && go.tag == tag) out.push_back(&go);
    });
    return out;
  }
  uint32_t id = 0;
  const std::vector<GameObject*>* list = ObjectTag::Lookup(tag, id) ? index.Tagged(id) : nullptr;
  if (!list) return out;
  for (GameObject* go : *list) {
    if (!index.InLoadedScene(*go)) break;
    if (go->activeInHierarchy_) out.push_back(go);
  }
  return out;
}

GameObject* Engine::Find(const std::string& path) const {
  if (path.find('/') != std::string::npos) {
    for (auto& scene : scenes.loadedScenes())
      for (GameObject* go : scene->FindAll(path))
        if (go->activeInHierarchy_) return go;
    return nullptr;
  }
  GameObject* found = nullptr;
  ForEachObjectUntil([&](GameObject& go) {
    if (go.activeInHierarchy_ && go.name == path) found = &go;
    return found != nullptr;
  });
  return found;
}

}  // namespace wm
