/*
 * Turns an animator's parameters and state requests into bone poses. The constructor resolves clip
 * tracks to bone indices once and records the rig's pose as the base; Restart puts layers on their
 * default states. Step then runs per frame: it chooses each layer's state from a new request or
 * the rules, advances times and fades, blends the layers in pose_ and writes the bones last.
 * Layers hold raw pointers into the controller, which controller_ keeps alive.
 */
#include "platform/anim/animator_playback.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/transform.h"

namespace wm {
namespace {

// A requested one-shot hands back to the rules over this many seconds.
constexpr float kReturnFade = 0.2f;
// Gait clips play between these rates, so a near-stop still moves and a sprint stays legible.
constexpr float kMinGaitRate = 0.3f, kMaxGaitRate = 3.0f;

// Integer conditions compare with the value cut toward zero, so 2.9 matches 2. The float tests are
// strict: a parameter equal to the threshold passes neither. NotBool also holds for a parameter
// never set, which reads as false.
bool Holds(const AnimCondition& c, const Animator& a) {
  switch (c.kind) {
    case AnimCondition::Kind::Bool: return a.GetBool(c.parameter);
    case AnimCondition::Kind::NotBool: return !a.GetBool(c.parameter);
    case AnimCondition::Kind::IntEquals: return a.GetInteger(c.parameter) == static_cast<int32_t>(c.value);
    case AnimCondition::Kind::FloatAbove: return a.GetFloat(c.parameter) > c.value;
    case AnimCondition::Kind::FloatBelow: return a.GetFloat(c.parameter) < c.value;
  }
  return false;
}

}  // namespace

AnimatorPlayback::AnimatorPlayback(std::shared_ptr<const AnimController> controller, Transform& rig)
    : controller_(std::move(controller)) {
  // Paths seen so far, at the same indices as bones_ and bind_; a missing bone takes a slot too,
  // or the three would drift apart. Clips keying one path share its index, so their poses blend on
  // one bone.
  std::vector<std::string> paths;
  for (const AnimClip& clip : controller_->clips) {
    std::vector<int>& map = trackBone_.emplace_back();
    for (const AnimTrack& track : clip.tracks) {
      auto it = std::find(paths.begin(), paths.end(), track.bone);
      if (it != paths.end()) {
        map.push_back(bones_[it - paths.begin()].Get() ? static_cast<int>(it - paths.begin()) : -1);
        continue;
      }
      Transform* bone = track.bone.empty() ? &rig : rig.Find(track.bone);
      paths.push_back(track.bone);
      bones_.emplace_back(bone);
      bind_.push_back(bone ? Pose{bone->localPosition, bone->localRotation} : Pose{});
      if (!bone) missing_.push_back(track.bone);
      map.push_back(bone ? static_cast<int>(bones_.size() - 1) : -1);
    }
  }
  for (const AnimLayerDef& def : controller_->layers) {
    LayerRun& l = layers_.emplace_back();
    l.def = &def;
  }
}

void AnimatorPlayback::Restart(const Animator& animator) {
  for (LayerRun& l : layers_) {
    l.cur = Playing{l.def->State(l.def->defaultState), 0, false};
    l.prev = Playing{};
    l.fadeLength = l.fadeTime = 0;
    // A request already standing is marked as seen, so the next Step does not replay it over the
    // default state.
    const AnimatorStateRequest* r = animator.LastRequest(l.def->index);
    l.seen = r != nullptr;
    if (r) l.seenFrame = r->frame, l.seenState = r->state, l.seenKind = static_cast<int>(r->kind);
  }
}

// A null state is allowed: the layer then fades out to the pose beneath it. With no current state,
// the older fading one stays as the source of the blend.
void AnimatorPlayback::Go(LayerRun& l, const AnimStateDef* state, float fade, bool requested) {
  if (fade > 0 && (l.cur.state || l.prev.state)) {
    l.prev = l.cur.state ? l.cur : l.prev;
    l.fadeLength = fade;
  } else {
    l.prev = Playing{};
    l.fadeLength = 0;
  }
  l.fadeTime = 0;
  l.cur = Playing{state, 0, requested};
}

void AnimatorPlayback::TakeRequest(LayerRun& l, const Animator& a) {
  const AnimatorStateRequest* r = a.LastRequest(l.def->index);
  if (!r) return;
  const int kind = static_cast<int>(r->kind);
  if (l.seen && r->frame == l.seenFrame && r->state == l.seenState && kind == l.seenKind) return;
  l.seen = true, l.seenFrame = r->frame, l.seenState = r->state, l.seenKind = kind;
  const AnimStateDef* s = l.def->State(r->state);
  if (!s) return;
  float fade = 0;
  // The fraction becomes seconds by clip length: 0.25 of a 2 s clip fades over 0.5 s.
  if (r->kind == AnimatorCallKind::CrossFade) fade = r->transition * controller_->clips[s->clip].length;
  else if (r->kind == AnimatorCallKind::CrossFadeInFixedTime) fade = r->transition;
  // Play then CrossFade of the one state in one frame: the later call wins, as it would live.
  Go(l, s, fade, true);
}

// A rule with no conditions matches at once, so rules listed after it are not reached.
const AnimRule* AnimatorPlayback::MatchingRule(const LayerRun& l, const Animator& a) const {
  for (const AnimRule& rule : l.def->rules)
    if (std::all_of(rule.when.begin(), rule.when.end(), [&](const AnimCondition& c) { return Holds(c, a); }))
      return &rule;
  return nullptr;
}

const AnimStateDef* AnimatorPlayback::RuleState(const LayerRun& l, const Animator& a) const {
  const AnimRule* rule = MatchingRule(l, a);
  return rule ? l.def->State(rule->state) : l.def->State(l.def->defaultState);
}

// With clip.speed 2, a parameter of 5 gives 2.5 times the state's rate; 0 gives 0.3 times and 10
// gives 3 times, by the clamp.
float AnimatorPlayback::Rate(const Playing& p, const Animator& a) const {
  if (!p.state) return 0;
  const AnimClip& clip = controller_->clips[p.state->clip];
  float rate = p.state->rate;
  if (!p.state->speedParameter.empty() && clip.speed > 0)
    rate *= std::clamp(a.GetFloat(p.state->speedParameter) / clip.speed, kMinGaitRate, kMaxGaitRate);
  return rate;
}

void AnimatorPlayback::Sample(const Playing& p, std::vector<Pose>& pose) const {
  if (!p.state) return;
  const AnimClip& clip = controller_->clips[p.state->clip];
  const float t = clip.Wrap(p.time);
  const std::vector<int>& map = trackBone_[p.state->clip];
  for (size_t i = 0; i < clip.tracks.size(); ++i)
    if (map[i] >= 0) SampleTrack(clip.tracks[i], t, pose[map[i]].position, pose[map[i]].rotation);
}

void AnimatorPlayback::Step(const Animator& a, float dt) {
  for (LayerRun& l : layers_) {
    TakeRequest(l, a);
    if (l.cur.requested && l.cur.state) {
      const AnimClip& clip = controller_->clips[l.cur.state->clip];
      // This clears `requested`, so the rule check below runs in the same step; it finds the same
      // state and leaves this fade alone.
      if (!clip.loop && l.cur.time >= clip.length) Go(l, RuleState(l, a), kReturnFade, false);
    }
    if (!l.cur.requested) {
      const AnimRule* rule = MatchingRule(l, a);
      const AnimStateDef* want = rule ? l.def->State(rule->state) : l.def->State(l.def->defaultState);
      if (want != l.cur.state) Go(l, want, rule ? rule->fade : l.def->defaultFade, false);
    }
    l.cur.time += dt * Rate(l.cur, a);
    l.prev.time += dt * Rate(l.prev, a);
    l.fadeTime += dt;
    if (l.fadeLength > 0 && l.fadeTime >= l.fadeLength) l.prev = Playing{}, l.fadeLength = 0;
  }

  // Starting again from the pose at load keeps blends from accumulating over frames.
  pose_ = bind_;
  for (LayerRun& l : layers_) {
    if (!l.cur.state && !l.prev.state) continue;
    const float f = l.fadeLength > 0 ? std::clamp(l.fadeTime / l.fadeLength, 0.0f, 1.0f) : 1.0f;
    // Both sides start from the layers below, so a bone keyed by only one of the two states blends
    // with that lower pose. With 0.1 s of a 0.4 s fade gone, f is 0.25.
    a_ = pose_;
    b_ = pose_;
    Sample(l.prev, a_);
    Sample(l.cur, b_);
    for (size_t i = 0; i < pose_.size(); ++i) {
      pose_[i].position = Vector3::Lerp(a_[i].position, b_[i].position, f);
      pose_[i].rotation = Quaternion::Slerp(a_[i].rotation, b_[i].rotation, f);
    }
  }
  // Slots of bones missing at load, or gone since, give null and are skipped.
  for (size_t i = 0; i < bones_.size(); ++i)
    if (Transform* bone = bones_[i].Get())
      bone->localPosition = pose_[i].position, bone->localRotation = pose_[i].rotation;
}

std::string AnimatorPlayback::StateOf(int layer) const {
  for (const LayerRun& l : layers_)
    if (l.def->index == layer && l.cur.state) return l.cur.state->name;
  return {};
}

float AnimatorPlayback::TimeOf(int layer) const {
  for (const LayerRun& l : layers_)
    if (l.def->index == layer) return l.cur.time;
  return 0;
}

float AnimatorPlayback::FadeOf(int layer) const {
  for (const LayerRun& l : layers_)
    if (l.def->index == layer) return l.fadeLength > 0 ? std::clamp(l.fadeTime / l.fadeLength, 0.0f, 1.0f) : 1.0f;
  return 1;
}

}  // namespace wm
