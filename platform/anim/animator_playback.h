#pragma once
// What an animator with a controller plays: per layer the current state and
// the one it fades out of, their play times, and the pose they give the rig's
// bones once blended.
//
// Rules:
// - Each frame every layer first takes the state request the game made on it
//   since the last frame (Play, CrossFade, CrossFadeInFixedTime), then, unless
//   a requested clip is still playing, follows its rules (first match, else the
//   default state), cross-fading over the rule's fade.
// - A requested clip that does not loop plays once; then the layer goes back
//   to its rules (or fades out, when it has none that hold and no default).
//   A clip chosen by rules or as default holds its last key instead.
// - Layers blend in ascending index: a layer replaces, by its weight, the pose
//   of the bones its clips key and leaves the others alone. Bones no clip keys
//   are never written; a keyed bone starts from its pose at load.
// - Requests naming a state the layer does not have are ignored here (the
//   animator still records them).

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_controller.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wm {

class Animator;
class Transform;

class AnimatorPlayback {
 public:
  /// Binds the controller to the bones under `rig`; a track whose bone is missing is
  /// skipped and listed in `missingBones`.
  AnimatorPlayback(std::shared_ptr<const AnimController> controller, Transform& rig);

  /// Back to every layer's default state at time 0, and forgets older requests.
  void Restart(const Animator& animator);
  /// Advances by `dt` seconds of game time and poses the bones.
  void Step(const Animator& animator, float dt);

  /// Name of the state a layer plays (fading in), or empty.
  std::string StateOf(int layer) const;
  /// Play time of that state, seconds (before wrapping).
  float TimeOf(int layer) const;
  /// How far the layer's current cross-fade has gone, 0..1 (1 when none runs).
  float FadeOf(int layer) const;
  /// Bone paths that the clips key but the rig does not have.
  const std::vector<std::string>& missingBones() const { return missing_; }

 private:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };
  struct Playing {
    const AnimStateDef* state = nullptr;
    float time = 0;
    bool requested = false;  // asked for by the game, not by a rule
  };
  struct LayerRun {
    const AnimLayerDef* def = nullptr;
    Playing cur, prev;
    float fadeLength = 0, fadeTime = 0;
    bool seen = false;  // the last request taken
    uint64_t seenFrame = 0;
    std::string seenState;
    int seenKind = -1;
  };

  void Go(LayerRun& l, const AnimStateDef* state, float fade, bool requested);
  void TakeRequest(LayerRun& l, const Animator& a);
  const AnimRule* MatchingRule(const LayerRun& l, const Animator& a) const;
  const AnimStateDef* RuleState(const LayerRun& l, const Animator& a) const;
  float Rate(const Playing& p, const Animator& a) const;
  void Sample(const Playing& p, std::vector<Pose>& pose) const;

  std::shared_ptr<const AnimController> controller_;
  std::vector<Ref<Transform>> bones_;
  std::vector<Pose> bind_;
  std::vector<std::vector<int>> trackBone_;  // per clip, per track: bone index or -1
  std::vector<LayerRun> layers_;
  std::vector<std::string> missing_;
  std::vector<Pose> pose_, a_, b_;  // scratch, kept to avoid allocating per frame
};

}  // namespace wm
