/*
 * Records which clips play as one flag per clip; nothing here advances time or moves a bone. Play
 * finds the clip by name, clears the flags on its layer and then sets its own, so a layer has at
 * most one playing clip after it. OnEnable goes through the same Play.
 */
#include "platform/anim/animation.h"

#include "platform/core/engine.h"

namespace wm {

AnimationState* Animation::State(const std::string& name) {
  for (auto& s : clips)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimationState* Animation::State(const std::string& name) const {
  return const_cast<Animation*>(this)->State(name);
}

// The layer is ignored when the clip already exists. The reference points into a vector, so adding
// another clip may invalidate it.
AnimationState& Animation::AddClip(const std::string& name, int32_t layer) {
  if (AnimationState* s = State(name)) return *s;
  AnimationState s;
  s.name = name;
  s.layer = layer;
  clips.push_back(std::move(s));
  return clips.back();
}

bool Animation::Play(const std::string& name) {
  AnimationState* target = State(name);
  if (!target) {
    engine().log.Error(gameObject().name + " (Animation): no clip named '" + name + "' to play");
    return false;
  }
  // This clears the target's flag too, so it must run before the flag is set.
  for (auto& s : clips)
    if (s.layer == target->layer) s.playing = false;
  target->playing = true;
  return true;
}

bool Animation::IsPlaying(const std::string& name) const {
  const AnimationState* s = State(name);
  return s && s->playing;
}

bool Animation::isPlaying() const {
  for (auto& s : clips)
    if (s.playing) return true;
  return false;
}

void Animation::Stop() {
  for (auto& s : clips) s.playing = false;
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* s = State(name)) s->playing = false;
}

void Animation::OnEnable() {
  // An empty name is skipped here, as Play would log it as an error.
  if (playAutomatically && !clip.empty() && !IsPlaying(clip)) Play(clip);
}

void Animation::Reflect(TypeInfo<Animation>& t) {
  t.Field("clips", &Animation::clips)
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Method("Play", &Animation::Play);
}

}  // namespace wm
