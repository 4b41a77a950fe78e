#pragma once
// Engine: one running game. Owns the object table, the services (time, input,
// log, random, scenes, scheduler, store, package services) and the frame loop.
//
// Tests make a fresh Engine each; the most recently constructed live engine is
// Engine::Current(), through which Refs and static-style game calls reach it.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene_index.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/sched/scheduler.h"

namespace wm {

struct FrameProfile;

class KeyValueStore;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine currently running.
  static Engine& Current() { return *current_; }
  static bool HasCurrent() { return current_ != nullptr; }

  ObjectTable objects;  // first: destroyed last
  Log log;
  Time time;
  Input input;
  Random random;
  Scheduler scheduler{*this};
  /// What the scene queries answer from (tags, scene order, component types); declared
  /// before the scenes so it outlives every object.
  mutable SceneIndex index{*this};
  SceneManager scenes{*this};

  /// The per-install key-value store (in memory until SetStore is called).
  KeyValueStore& store();
  void SetStore(std::unique_ptr<KeyValueStore> store);

  // ------------------------------------------------------------ the frame
  /// Runs one frame of `unscaledDt` real seconds, in the engine's fixed order.
  void Frame(float unscaledDt);
  /// Runs n frames of dt each.
  void RunFrames(int n, float dt = 1.0f / 60.0f);
  /// Runs frames of dt until `seconds` of real time have passed.
  void RunFor(double seconds, float dt = 1.0f / 60.0f);
  /// Runs frames of dt until `seconds` of game time have passed (at most maxFrames).
  void RunForGameTime(double seconds, float dt = 1.0f / 60.0f, int maxFrames = 10'000'000);

  /// Systems installed by platform modules; the frame calls them at their place.
  std::function<void(float)> physicsStep;     ///< one physics step (integrate, overlaps, trigger and collision hooks)
  std::function<void(float)> navigationStep;  ///< one step of the navigation agents' crowds, before the physics step
  std::function<void()> uiEvents;             ///< delivers clicks and value changes
  std::function<void()> guiBegin, guiEnd;     ///< brackets the immediate-mode GUI pass
  /// While set (by the developer overlay), each frame writes its phase costs here.
  FrameProfile* profile = nullptr;

  // ------------------------------------------------------------- objects
  /// Creates an active object under `parent`, or as a root of the creation scene.
  GameObject* CreateGameObject(const std::string& name, GameObject* parent = nullptr);
  /// Removes an object (with its children) or a component at the end of the frame,
  /// or after `delay` seconds of game time.
  void Destroy(Object* target, float delay = 0);
  /// Removes everything asked for so far, now (end of frame; tests).
  void FlushDestroys();

  /// First active object with the tag, in scene order; null when none.
  GameObject* FindWithTag(const std::string& tag) const;
  /// Every active object with the tag, in scene order.
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  /// An active object by name or by path from a root ("Level1/CP2"); null when none.
  GameObject* Find(const std::string& path) const;
  /// An object by path or name for drivers and tools: the first active match, else the first
  /// inactive one (so a caller can say why it cannot be used); null when none.
  GameObject* FindPreferActive(const std::string& path) const;
  /// Calls fn for every object of the loaded scenes, depth first (inactive ones too).
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;
  /// First component of type T in the loaded scenes (active objects unless asked).
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const SceneIndex::TypedEntry& e : TypedEntries<T>())
      if (includeInactive || e.object->activeInHierarchy()) return static_cast<T*>(e.component);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const SceneIndex::TypedEntry& e : TypedEntries<T>())
      if (includeInactive || e.object->activeInHierarchy()) out.push_back(static_cast<T*>(e.component));
    return out;
  }

  // ------------------------------------------------------------ services
  /// A package service by type (ads, app, fader registry, ...), created on first use.
  template <class S>
  S& Service() {
    auto it = services_.find(std::type_index(typeid(S)));
    if (it == services_.end()) it = services_.emplace(typeid(S), std::shared_ptr<void>(std::make_shared<S>())).first;
    return *static_cast<S*>(it->second.get());
  }
  /// Installs a service (a test double, or a real SDK behind the same interface).
  template <class S>
  void SetService(std::shared_ptr<S> service) {
    services_[std::type_index(typeid(S))] = std::move(service);
  }
  template <class S>
  S* FindService() const {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // ----------------------------------------------- hooks with the exception boundary
  /// Runs fn for behaviour b; an exception is logged naming object, component and hook.
  template <class F>
  void CallHook(Component& c, const char* hook, F&& fn) {
    Component* outer = hookComponent_;
    hookComponent_ = &c;
    try {
      fn();
    } catch (const std::exception& e) {
      ReportException(c, hook, e.what());
    } catch (...) {
      ReportException(c, hook, "unknown exception");
    }
    hookComponent_ = outer;
  }
  /// The component whose hook runs now (null between hooks). Instantiate reads it to bound
  /// copies made by copies.
  Component* hookComponent() const { return hookComponent_; }
  void ReportException(Component& c, const std::string& hook, const std::string& message);
  /// Delivers a trigger or collision hook to the enabled, started components of an object.
  void DispatchToObject(GameObject& target, HookBit hook, const std::function<void(Behaviour&)>& call);

  // ---------------------------------------------------- engine-internal
  void MarkHierarchyDirty() {
    listsDirty_ = true;
    index.OrderChanged();
  }
  /// A behaviour's enabled, started or object-active flag changed: the per-frame lists of
  /// runnable behaviours are worked out again before their next pass.
  void RunnableChanged() { ++runnableVersion_; }
  /// Brings the active state of the objects and everything below them up to date. All the
  /// changed objects take their new state first; then their components' Awake/OnEnable (or
  /// OnDisable) run in hierarchy order, so a hook can find any object that wakes with it.
  void RefreshActive(GameObject& go);
  void RefreshActive(const std::vector<GameObject*>& tops);
  void QueueStart(Behaviour& b);
  void RunStartPoint();
  void ActivateBehaviour(Behaviour& b);
  void DeactivateBehaviour(Behaviour& b);
  void DestroyNow(GameObject& go);

 private:
  // Every T of the loaded scenes in scene order, from the index (walked again only after
  // components or objects came or went).
  template <class T>
  const std::vector<SceneIndex::TypedEntry>& TypedEntries() const {
    return index.Typed(std::type_index(typeid(T)), [this](std::vector<SceneIndex::TypedEntry>& out) {
      ForEachObject([&](GameObject& go) {
        for (auto& c : go.components())
          if (T* t = dynamic_cast<T*>(c.get())) out.push_back({&go, static_cast<void*>(t)});
      });
    });
  }
  void Dispatch(HookBit hook);
  void RebuildLists();
  void CollectLists(GameObject& go);
  void DestroyComponentNow(Component& c);
  void RunDestroyHooks(GameObject& go);
  void ForEachObjectUntil(const std::function<bool(GameObject&)>& fn) const;
  void RunPhysicsSteps();
  struct ActiveChange {
    ObjectId object;
    bool active;
  };
  void MarkActive(GameObject& go, std::vector<ActiveChange>& changed);
  void RunActiveHooks(const ActiveChange& change);
  /// Logs a warning the first time one of the frame's round caps cuts work short.
  void WarnCapOnce(bool& warned, const std::string& text);

  static Engine* current_;
  Engine* previous_ = nullptr;
  std::unique_ptr<KeyValueStore> store_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  // One per per-frame hook: every behaviour that overrides it, in scene order, and of those the
  // runnable ones (enabled, object active, started) with their places in `all`.
  struct HookList {
    std::vector<Behaviour*> all;
    std::vector<Behaviour*> run;
    std::vector<uint32_t> at;
    uint64_t compactedAt = 0;
  };
  void Compact(HookList& list);
  template <class Call>
  void RunList(HookList& list, const char* name, Call call);
  bool listsDirty_ = true;
  uint64_t runnableVersion_ = 1;
  Component* hookComponent_ = nullptr;
  HookList fixedList_, updateList_, lateList_, guiList_;
  std::vector<ObjectId> pendingStarts_;
  std::vector<ObjectId> pendingDestroys_;
  bool warnedPhysicsCap_ = false, warnedStartCap_ = false, warnedDestroyCap_ = false;
};

}  // namespace wm
