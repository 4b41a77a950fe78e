#include "platform/anim/animator.h"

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
  return "?";
}

const Animator::Param* Animator::Find(const std::string& name, ParamKind kind) const {
  auto it = params_.find(name);
  if (it == params_.end() || it->second.kind != kind) return nullptr;
  return &it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
  Param& p = params_[name];
  p = Param{ParamKind::Bool, value, 0, 0};
  Record(AnimatorCallKind::SetBool, name, value ? 1 : 0, 0);
}

bool Animator::GetBool(const std::string& name) const {
  if (const Param* p = Find(name, ParamKind::Bool)) return p->b;
  if (const Param* p = Find(name, ParamKind::Trigger)) return p->b;
  return false;
}

void Animator::SetInteger(const std::string& name, int32_t value) {
  params_[name] = Param{ParamKind::Int, false, value, 0};
  Record(AnimatorCallKind::SetInteger, name, value, 0);
}

int32_t Animator::GetInteger(const std::string& name) const {
  const Param* p = Find(name, ParamKind::Int);
  return p ? p->i : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
  params_[name] = Param{ParamKind::Float, false, 0, value};
  Record(AnimatorCallKind::SetFloat, name, value, 0);
}

float Animator::GetFloat(const std::string& name) const {
  const Param* p = Find(name, ParamKind::Float);
  return p ? p->f : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
  params_[name] = Param{ParamKind::Trigger, true, 0, 0};
  ++triggerCounts_[name];
  Record(AnimatorCallKind::SetTrigger, name, 1, 0);
}

void Animator::ResetTrigger(const std::string& name) {
  params_[name] = Param{ParamKind::Trigger, false, 0, 0};
  Record(AnimatorCallKind::ResetTrigger, name, 0, 0);
}

bool Animator::IsTriggerSet(const std::string& name) const {
  const Param* p = Find(name, ParamKind::Trigger);
  return p && p->b;
}

int Animator::TriggerCount(const std::string& name) const {
  auto it = triggerCounts_.find(name);
  return it == triggerCounts_.end() ? 0 : it->second;
}

bool Animator::HasParameter(const std::string& name) const { return params_.count(name) != 0; }

void Animator::Play(const std::string& stateName, int32_t layer) {
  Request(AnimatorCallKind::Play, stateName, 0, layer);
}

void Animator::CrossFade(const std::string& stateName, float normalizedTransition, int32_t layer) {
  Request(AnimatorCallKind::CrossFade, stateName, normalizedTransition, layer);
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int32_t layer) {
  Request(AnimatorCallKind::CrossFadeInFixedTime, stateName, seconds, layer);
}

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
  layers_[resolved] = AnimatorStateRequest{state, kind, transition, layer, engine().time.frameCount()};
  Record(kind, state, transition, resolved);
}

void Animator::Record(AnimatorCallKind kind, const std::string& name, double value, int32_t layer) {
  if (historyLimit == 0) return;
  while (history_.size() >= historyLimit) history_.pop_front();
  history_.push_back(AnimatorCall{engine().time.frameCount(), kind, name, value, layer});
}

void Animator::OnEnable() { restart_ = true; }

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
    Transform* root = rig.Get() ? rig.Get() : &transform();
    playback_ = std::make_shared<AnimatorPlayback>(std::move(c), *root);
    for (const std::string& bone : playback_->missingBones())
      engine().log.Error(gameObject().Path() + " (Animator): no bone '" + bone + "' under " + root->gameObject().Path());
  }
  if (restart_) playback_->Restart(*this), restart_ = false;
  playback_->Step(*this, engine().time.deltaTime());
}

void Animator::Reflect(TypeInfo<Animator>& t) {
  t.Field("controller", &Animator::controller).Field("rig", &Animator::rig);
  // Animation events and UI bindings fire triggers by name.
  t.Method("SetTrigger", &Animator::SetTrigger).Method("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace wm
