/*
 * Connects components to their object and to the current engine. Names and tags are read from the
 * owning object, while sequences and delayed calls go to the engine's scheduler with this
 * component as their owner. SetEnabled shares its flags with the engine's activation code, so that
 * both keep OnEnable and OnDisable paired.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"

namespace wm {

// Reported by types that do not declare WM_COMPONENT, Behaviour among them; built once, on first
// use.
const TypeInfoBase& Component::GetType() const {
  static const TypeInfoBase plain = [] {
    TypeInfoBase t;
    t.name = "Component";
    t.isInstance = [](const Component*) { return true; };
    return t;
  }();
  return plain;
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

Behaviour::~Behaviour() = default;

Engine& Behaviour::engine() { return Engine::Current(); }

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Comes before the early return below, so the engine's compacted dispatch lists count as stale
  // even when no hook runs.
  engine().RunnableChanged();
  GameObject& go = gameObject();
  // Here only the flag changes; activation reads it later and runs OnEnable if it is still set.
  if (!go.activeInHierarchy() || !awoken_) return;
  Engine& e = engine();
  if (value && !enableHooked_) {
    // Set before the hook runs, so an OnEnable that disables its own component still gets the
    // matching OnDisable.
    enableHooked_ = true;
    e.CallHook(*this, "OnEnable", [&] { OnEnable(); });
    // Does nothing for a component already started or queued, so enabling again never repeats
    // Start.
    e.QueueStart(*this);
  } else if (!value && enableHooked_) {
    enableHooked_ = false;
    e.CallHook(*this, "OnDisable", [&] { OnDisable(); });
  }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
  return engine().scheduler.Start(*this, std::move(sequence));
}
void Behaviour::StopSequence(SequenceHandle handle) { engine().scheduler.Stop(handle); }
void Behaviour::StopAllSequences() { engine().scheduler.StopAll(*this); }

void Behaviour::Invoke(const std::string& method, float delay) {
  engine().scheduler.Invoke(*this, method, delay, 0, false);
}
void Behaviour::InvokeRepeating(const std::string& method, float first, float interval) {
  engine().scheduler.Invoke(*this, method, first, interval, true);
}
// A null name stands for every operation of this component.
void Behaviour::CancelInvoke() { engine().scheduler.CancelInvoke(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& method) { engine().scheduler.CancelInvoke(*this, &method); }
bool Behaviour::IsInvoking() const { return engine().scheduler.IsInvoking(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& method) const { return engine().scheduler.IsInvoking(*this, &method); }

void Behaviour::SendMessage(GameObject& target, const std::string& method, const Arg& arg, SendMessageOptions options) {
  Engine& e = engine();
  bool received = false;
  ObjectId targetId = target.id();
  for (size_t i = 0; i < target.components().size(); ++i) {
    Component* c = target.components()[i].get();
    const MethodInfo* m = c->GetType().FindMethod(method);
    if (!m) continue;
    // Set before the call: if the handler removes the target, the error line below is skipped and
    // its name is not read.
    received = true;
    e.CallHook(*c, method.c_str(), [&] { m->call(*c, arg); });
    // Looked up by id, since the reference itself cannot tell whether the object still exists.
    if (!e.objects.Get(targetId)) break;
  }
  if (!received && options == SendMessageOptions::RequireReceiver)
    e.log.Error("SendMessage " + method + " has no receiver! (object " + target.name + ")");
}

}  // namespace wm
