#pragma once
// Components: what game code attaches to objects.
//
// Rules the engine keeps for every Behaviour (game components derive from it
// and override only the hooks they use, as public overrides):
// - Awake runs once, the first time the object is active in the hierarchy,
//   enabled or not; OnEnable each time it becomes enabled on an active object.
//   Both run inside the activation itself (SetActive, AddComponent, Instantiate).
// - Start runs once, before the first FixedUpdate, Update or trigger hook, at the
//   next start point of the frame; never inside SetActive, SetEnabled or AddComponent.
// - Deactivating an object stops the timed sequences of its components (and of
//   those below it); disabling a component does not. Delayed calls survive both
//   and end with removal.
// - Removal (Destroy) happens at the end of the frame.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component_pool.h"
#include "platform/core/hooks.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/scene/reflection.h"

namespace wm {

class GameObject;
class Transform;
class Engine;
class Collider;
struct Collision;
class Sequence;

/// Declares a component type inside its class body: its scene-file name (the class name),
/// its base, and `Self`, which TypeOf checks so a subclass that forgot its own WM_COMPONENT
/// cannot pass for its base. Ends in `public:`.
#define WM_COMPONENT(Type, Base) WM_COMPONENT_NAMED(Type, Base, #Type)

/// WM_COMPONENT with a scene-file name other than the class name.
#define WM_COMPONENT_NAMED(Type, Base, FileName)     \
 public:                                             \
  static constexpr const char* kTypeName = FileName; \
  using Self = Type;                                 \
  using Super = Base;                                \
  const ::wm::TypeInfoBase& GetType() const override { return ::wm::TypeOf<Type>(); }

/// Handle of a running timed sequence; StopSequence takes it.
struct SequenceHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
};

/// Whether SendMessage requires some component to receive the message.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

/// A part of an object. Owned by its object; everything else holds Ref<T>.
class Component : public Object {
 public:
  static constexpr const char* kTypeName = "Component";
  Component() = default;
  ~Component() override = default;

  /// The reflected description of this component's dynamic type.
  virtual const TypeInfoBase& GetType() const;

  /// Components come from the component pool (see component_pool.h), so those made together
  /// sit together in memory.
  static void* operator new(std::size_t size) { return component_pool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { component_pool::Release(block, size); }

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  /// The object's name (components share it).
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
};

/// A component with an enabled flag and the engine hooks.
class Behaviour : public Component {
 public:
  static constexpr const char* kTypeName = "Behaviour";
  ~Behaviour() override;

  /// Whether the component takes part in the frame (default true).
  bool enabled() const { return enabled_; }
  /// Enables or disables; runs OnEnable / OnDisable when the object is active.
  void SetEnabled(bool value);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Hooks. Override only those you use; see the rules at the top of this file.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Timed sequences, owned by this component.
  /// Runs the sequence's first step at once; it ends when it finishes, is stopped,
  /// or this component's object is deactivated or removed.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();

  // Delayed calls by operation name (see Reflect), in scaled game time.
  /// Calls the operation once after `delay` seconds; an unknown name is an error line.
  void Invoke(const std::string& method, float delay);
  /// Calls it after `first` seconds, then every `interval` seconds until cancelled.
  void InvokeRepeating(const std::string& method, float first, float interval);
  /// Cancels every delayed call of this component.
  void CancelInvoke();
  /// Cancels the delayed calls of one operation.
  void CancelInvoke(const std::string& method);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;

  /// Calls the operation on every component of `target` that has it.
  static void SendMessage(GameObject& target, const std::string& method, const Arg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

  /// The engine this component lives in.
  static Engine& engine();

 private:
  friend class Engine;
  friend class GameObject;
  friend class Scheduler;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableHooked_ = false;  // OnEnable ran and its OnDisable has not: keeps the two paired
  bool objectActive_ = false;  // mirrors the object's activeInHierarchy: the frame's dispatch reads only this component
  uint32_t hookMask_ = 0;
  std::vector<SequenceHandle> sequences_;
};

}  // namespace wm
