/*
 * Holds an animator's parameters and the last state request of each layer, and drives an
 * AnimatorPlayback from them. Parameter names are interned to numbers shared by all animators;
 * setters intern a name, while getters only look it up, so asking for an unknown name adds
 * nothing. Setters meet in Set, and the Play and CrossFade calls meet in Request; both also log
 * the call when a history limit is set. LateUpdate builds the playback on first use, then steps it
 * every frame.
 */
#include "platform/anim/animator.h"

#include <deque>
#include <string_view>
#include <unordered_map>

#include "platform/anim/anim_library.h"
#include "platform/anim/animator_playback.h"
#include "platform/core/engine.h"

namespace wm {

const char* AnimatorCallKindName(AnimatorCallKind kind) {
  switch (kind) {
    case AnimatorCallKind::SetBool: return "SetBool";
    case AnimatorCallKind::SetInteger: return "SetInteger";
    case AnimatorCallKind::SetFloat: return "SetFloat";
    case AnimatorCallKind::SetTrigger: return "SetTrigger";
    case AnimatorCallKind::ResetTrigger: return "ResetTrigger";
    case AnimatorCallKind::Play: return "Play";
    case AnimatorCallKind::CrossFade: return "CrossFade";
    case AnimatorCallKind::CrossFadeInFixedTime: return "CrossFadeInFixedTime";
  }
  // Reached only for a value outside the enumerators above.
  return "?";
}

namespace {

// Parameter names, interned for the program's life (a game has a few dozen).
struct ParamNames {
  // The map's keys are views into these texts, so a container that moved its strings while growing
  // would leave them dangling.
  std::deque<std::string> texts;  // a deque keeps every text in place
  std::unordered_map<std::string_view, uint32_t> numbers;
};
// Built on first use, so an AnimatorParam constructed during static initialization finds the table
// ready.
ParamNames& Names() {
  static ParamNames names;
  return names;
}
uint32_t Intern(std::string_view name) {
  ParamNames& n = Names();
  auto it = n.numbers.find(name);
  if (it != n.numbers.end()) return it->second;
  // The number is the index the new text is about to take: the first name gets 0, the second 1.
  const auto id = static_cast<uint32_t>(n.texts.size());
  n.texts.emplace_back(name);
  // The key must view the stored text, not `name`, whose characters belong to the caller and may
  // be gone later.
  n.numbers.emplace(n.texts.back(), id);
  return id;
}
// The number of a name some animator or call site used; false for a name never seen.
bool Lookup(std::string_view name, uint32_t& id) {
  ParamNames& n = Names();
  auto it = n.numbers.find(name);
  if (it == n.numbers.end()) return false;
  id = it->second;
  return true;
}

// Stands in for the history of animators that have recorded nothing, so history() can return a
// reference.
const std::deque<AnimatorCall> kNoHistory;

}  // namespace

// Interning happens once here; setters given an AnimatorParam then skip the name lookup.
AnimatorParam::AnimatorParam(std::string_view name) : id_(Intern(name)) {}
const std::string& AnimatorParam::name() const { return Names().texts[id_]; }

// Without a current engine or an AnimatorSettings service, historyLimit keeps its default.
Animator::Animator() {
  if (Engine::HasCurrent())
    if (auto* settings = Engine::Current().FindService<AnimatorSettings>()) historyLimit = settings->historyLimit;
}

const std::deque<AnimatorCall>& Animator::history() const { return history_ ? *history_ : kNoHistory; }

// Adds the parameter when it is missing, unlike Find, so a parameter comes into being the first
// time it is set.
Animator::Param* Animator::Slot(uint32_t id) {
  for (Param& p : params_)
    if (p.id == id) return &p;
  Param& p = params_.emplace_back();
  p.id = id;
  return &p;
}

const Animator::Param* Animator::Find(uint32_t id) const {
  for (const Param& p : params_)
    if (p.id == id) return &p;
  return nullptr;
}

const Animator::Param* Animator::Find(const std::string& name) const {
  uint32_t id = 0;
  return Lookup(name, id) ? Find(id) : nullptr;
}

const Animator::Param* Animator::Find(const std::string& name, ParamKind kind) const {
  const Param* p = Find(name);
  return p && p->kind == kind ? p : nullptr;
}

// Overwrites the kind and all three values, so the last setter decides the type: after SetInteger
// and then SetFloat on one name, GetInteger returns 0. The trigger count is left alone.
void Animator::Set(uint32_t id, ParamKind kind, bool b, int32_t i, float f, AnimatorCallKind call, double value) {
  Param& p = *Slot(id);
  p.kind = kind;
  p.b = b;
  p.i = i;
  p.f = f;
  if (historyLimit) Record(call, Names().texts[id], value, 0);
}

void Animator::SetBool(AnimatorParam param, bool value) {
  Set(param.id(), ParamKind::Bool, value, 0, 0, AnimatorCallKind::SetBool, value ? 1 : 0);
}
void Animator::SetInteger(AnimatorParam param, int32_t value) {
  Set(param.id(), ParamKind::Int, false, value, 0, AnimatorCallKind::SetInteger, value);
}
void Animator::SetFloat(AnimatorParam param, float value) {
  Set(param.id(), ParamKind::Float, false, 0, value, AnimatorCallKind::SetFloat, value);
}

void Animator::SetBool(const std::string& name, bool value) { SetBool(AnimatorParam(name), value); }

// Triggers are readable as booleans too; other kinds read as false.
bool Animator::GetBool(const std::string& name) const {
  const Param* p = Find(name);
  return p && (p->kind == ParamKind::Bool || p->kind == ParamKind::Trigger) && p->b;
}

void Animator::SetInteger(const std::string& name, int32_t value) { SetInteger(AnimatorParam(name), value); }

int32_t Animator::GetInteger(const std::string& name) const {
  const Param* p = Find(name, ParamKind::Int);
  return p ? p->i : 0;
}

void Animator::SetFloat(const std::string& name, float value) { SetFloat(AnimatorParam(name), value); }

float Animator::GetFloat(const std::string& name) const {
  const Param* p = Find(name, ParamKind::Float);
  return p ? p->f : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
  const uint32_t id = Intern(name);
  Set(id, ParamKind::Trigger, true, 0, 0, AnimatorCallKind::SetTrigger, 1);
  // Set has already created the slot. The count only goes up here and ResetTrigger leaves it, so
  // two SetTrigger calls and one reset give a count of 2 with the trigger unset.
  ++Slot(id)->triggers;
}

void Animator::ResetTrigger(const std::string& name) {
  Set(Intern(name), ParamKind::Trigger, false, 0, 0, AnimatorCallKind::ResetTrigger, 0);
}

bool Animator::IsTriggerSet(const std::string& name) const {
  const Param* p = Find(name, ParamKind::Trigger);
  return p && p->b;
}

int Animator::TriggerCount(const std::string& name) const {
  const Param* p = Find(name);
  return p ? p->triggers : 0;
}

bool Animator::HasParameter(const std::string& name) const { return Find(name) != nullptr; }

// `kind` is written only when the parameter exists.
bool Animator::ParameterKind(const std::string& name, AnimatorParamKind& kind) const {
  const Param* p = Find(name);
  if (p) kind = p->kind;
  return p != nullptr;
}

void Animator::Play(const std::string& stateName, int32_t layer) {
  Request(AnimatorCallKind::Play, stateName, 0, layer);
}

void Animator::CrossFade(const std::string& stateName, float normalizedTransition, int32_t layer) {
  Request(AnimatorCallKind::CrossFade, stateName, normalizedTransition, layer);
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int32_t layer) {
  Request(AnimatorCallKind::CrossFadeInFixedTime, stateName, seconds, layer);
}

// Gives the state last requested by a call on that layer, not one chosen by a controller's rules.
// The static empty string keeps the returned reference valid when there was no request.
const std::string& Animator::CurrentState(int32_t layer) const {
  static const std::string kNone;
  const AnimatorStateRequest* r = LastRequest(layer);
  return r ? r->state : kNone;
}

const AnimatorStateRequest* Animator::LastRequest(int32_t layer) const {
  auto it = layers_.find(ResolveLayer(layer));
  return it == layers_.end() ? nullptr : &it->second;
}

void Animator::Request(AnimatorCallKind kind, const std::string& state, float transition, int32_t layer) {
  const int32_t resolved = ResolveLayer(layer);
  // Replaces the layer's earlier request. The key is the resolved layer while the request keeps
  // the layer as passed, and `transition` is a normalized length or seconds depending on `kind`.
  layers_[resolved] = AnimatorStateRequest{state, kind, transition, layer, engine().time.frameCount()};
  if (historyLimit) Record(kind, state, transition, resolved);
}

void Animator::Record(AnimatorCallKind kind, const std::string& name, double value, int32_t layer) {
  // With a limit of 0 the trimming loop below would never end its condition and would pop from an
  // empty deque.
  if (historyLimit == 0) return;
  // Allocated on the first record, so animators without history carry only a null pointer.
  if (!history_) history_ = std::make_unique<std::deque<AnimatorCall>>();
  while (history_->size() >= historyLimit) history_->pop_front();
  history_->push_back(AnimatorCall{engine().time.frameCount(), kind, name, value, layer});
}

// Only marks the restart; LateUpdate carries it out, since the playback may not exist yet.
void Animator::OnEnable() { restart_ = true; }

// An animator without a controller still stores parameters and requests but poses nothing.
void Animator::LateUpdate() {
  if (controller.empty() || failed_) return;
  if (!playback_) {
    std::string error;
    auto c = engine().Service<AnimControllerLibrary>().Get(engine(), controller, error);
    if (!c) {
      engine().log.Error(gameObject().Path() + " (Animator): " + error);
      failed_ = true;  // reported once; the animator keeps its parameters and poses nothing
      return;
    }
    // Bone paths are resolved below `rig`, or below the animator's own object when no rig is set.
    Transform* root = rig.Get() ? rig.Get() : &transform();
    playback_ = std::make_shared<AnimatorPlayback>(std::move(c), *root);
    // Runs only when the playback is built, so each missing bone is not logged again every frame.
    for (const std::string& bone : playback_->missingBones())
      engine().log.Error(gameObject().Path() + " (Animator): no bone '" + bone + "' under " +
                         root->gameObject().Path());
  }
  // The restart comes before Step, so the first frame after enabling already starts afresh.
  if (restart_) playback_->Restart(*this), restart_ = false;
  playback_->Step(*this, engine().time.deltaTime());
}

void Animator::Reflect(TypeInfo<Animator>& t) {
  t.Field("controller", &Animator::controller).Field("rig", &Animator::rig);
  // Animation events and UI bindings fire triggers by name.
  t.Method("SetTrigger", &Animator::SetTrigger).Method("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace wm
