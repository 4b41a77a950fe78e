#pragma once
// Animation: plays named clips directly, without a state machine (model
// previews). Each clip sits on a layer; playing a clip replaces whatever plays
// on that clip's own layer and leaves the other layers playing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace wm {

/// One clip of an Animation: its name and layer (scene-set), and whether it plays.
struct AnimationState {
  static constexpr const char* kTypeName = "AnimationState";
  /// Clip name, unique within its Animation.
  std::string name;
  /// Layer the clip plays on (default 0); game code may move it (e.g. below 0 for an idle).
  int32_t layer = 0;
  /// True while the clip plays (run-time state, not in scene files).
  bool playing = false;

  static void Reflect(RecordInfo<AnimationState>& r) {
    r.Field("name", &AnimationState::name).Field("layer", &AnimationState::layer);
  }
};

class Animation : public Behaviour {
  WM_COMPONENT(Animation, Behaviour)

  /// The clips this component can play (scene-set).
  std::vector<AnimationState> clips;
  /// Clip played when the component is enabled, if `playAutomatically` (empty: none).
  std::string clip;
  /// Play `clip` on enable (default true).
  bool playAutomatically = true;

  /// The clip of that name, or null.
  AnimationState* State(const std::string& name);
  const AnimationState* State(const std::string& name) const;
  /// Adds a clip (or returns the existing one of that name).
  AnimationState& AddClip(const std::string& name, int32_t layer = 0);

  /// Plays the clip, stopping the others on its layer. An unknown name is an
  /// error line and returns false.
  bool Play(const std::string& name);
  bool IsPlaying(const std::string& name) const;
  /// True while any clip plays.
  bool isPlaying() const;
  /// Stops every clip.
  void Stop();
  /// Stops one clip.
  void Stop(const std::string& name);

  void OnEnable() override;

  static void Reflect(TypeInfo<Animation>& t);
};

}  // namespace wm
