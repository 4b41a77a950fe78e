#pragma once
// Animator: the state-machine animation controller of a character or prop.
//
// The animator keeps what game code asked of it (parameters by name, the state
// last requested on each layer) so that tests and traces can read it back. With
// a `controller` file it also plays keyframed clips on the bones of its rig,
// cross-fading between states (animator_playback.h); without one it poses nothing.
//
// Rules:
// - Parameters share one namespace; a Set* of another kind replaces the kind.
//   Reading a parameter that was never set (or is of another kind) gives 0/false.
// - A trigger stays set until ResetTrigger: no transitions run here to consume it.
// - Layer -1 (the default argument) means the default layer, 0. Any other
//   negative layer is taken the same way. The request keeps the layer asked for.
// - When asked for (historyLimit > 0; see AnimatorSettings), every Set*, Play and CrossFade
//   call is appended to `history()` (the last `historyLimit` calls), whether or not the
//   animator is enabled. By default none is kept: a scene of many animators would carry
//   thousands of calls nobody reads.
// - Parameter names are interned once (AnimatorParam); a call site that names its parameter
//   with a static AnimatorParam skips even that lookup.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace wm {

class AnimatorPlayback;

/// Kind of a call made on an animator.
enum class AnimatorCallKind {
  SetBool,
  SetInteger,
  SetFloat,
  SetTrigger,
  ResetTrigger,
  Play,
  CrossFade,
  CrossFadeInFixedTime
};

/// Text name of a call kind ("SetBool", "CrossFade", ...).
const char* AnimatorCallKindName(AnimatorCallKind kind);

/// One call made on an animator, as recorded in its history.
struct AnimatorCall {
  uint64_t frame = 0;  ///< engine frame of the call
  AnimatorCallKind kind = AnimatorCallKind::SetBool;
  std::string name;   ///< parameter or state name
  double value = 0;   ///< bool/trigger 0 or 1, int, float; the transition for state requests
  int32_t layer = 0;  ///< resolved layer of a state request (0 for parameters)
};

/// The last state asked for on one layer.
struct AnimatorStateRequest {
  std::string state;                               ///< state name as given
  AnimatorCallKind kind = AnimatorCallKind::Play;  ///< Play, CrossFade or CrossFadeInFixedTime
  float transition = 0;         ///< fraction of the state (CrossFade) or seconds (fixed time); 0 for Play
  int32_t requestedLayer = -1;  ///< the layer argument as passed (-1 = default)
  uint64_t frame = 0;           ///< engine frame of the request
};

/// Engine-wide animator settings (a service): what animators made from now on start with.
struct AnimatorSettings {
  /// Calls each new animator keeps in its history (0: none). Traces and tests that read
  /// `Animator::history()` raise it.
  size_t historyLimit = 0;
};

/// A parameter name resolved once to its number; keep one per call site (`static const`).
class AnimatorParam {
 public:
  explicit AnimatorParam(std::string_view name);
  uint32_t id() const { return id_; }
  const std::string& name() const;

 private:
  friend class Animator;
  explicit AnimatorParam(uint32_t id) : id_(id) {}
  uint32_t id_;
};

/// Kind of an animator parameter, as its last Set* call made it.
enum class AnimatorParamKind { Bool, Int, Float, Trigger };

class Animator : public Behaviour {
  WM_COMPONENT(Animator, Behaviour)
  Animator();

  // ---------------------------------------------------------- parameters
  void SetBool(AnimatorParam param, bool value);
  void SetInteger(AnimatorParam param, int32_t value);
  void SetFloat(AnimatorParam param, float value);
  void SetBool(const std::string& name, bool value);
  /// The bool (or trigger) parameter; false when unset.
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int32_t value);
  /// The int parameter; 0 when unset.
  int32_t GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  /// The float parameter; 0 when unset.
  float GetFloat(const std::string& name) const;
  /// Sets a trigger; it stays set until ResetTrigger.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  /// True while the trigger is set.
  bool IsTriggerSet(const std::string& name) const;
  /// How many times SetTrigger was called for this name (over the animator's life).
  int TriggerCount(const std::string& name) const;
  /// True once any Set* call named this parameter.
  bool HasParameter(const std::string& name) const;
  /// The kind the parameter has now; false when it was never set.
  bool ParameterKind(const std::string& name, AnimatorParamKind& kind) const;

  // ---------------------------------------------------------- states
  /// Switches the layer to the state at once.
  void Play(const std::string& stateName, int32_t layer = -1);
  /// Blends into the state over `normalizedTransition` of its length.
  void CrossFade(const std::string& stateName, float normalizedTransition, int32_t layer = -1);
  /// Blends into the state over `seconds` of game time.
  void CrossFadeInFixedTime(const std::string& stateName, float seconds, int32_t layer = -1);
  /// Name of the state last asked for on the layer; empty when none was.
  const std::string& CurrentState(int32_t layer = 0) const;
  /// The last state request of the layer, or null when none was made.
  const AnimatorStateRequest* LastRequest(int32_t layer = 0) const;
  /// The layer a layer argument stands for: negative means the default layer 0.
  static int32_t ResolveLayer(int32_t layer) { return layer < 0 ? 0 : layer; }

  // ---------------------------------------------------------- history
  /// Recent calls, oldest first (empty unless historyLimit > 0).
  const std::deque<AnimatorCall>& history() const;
  void ClearHistory() {
    if (history_) history_->clear();
  }
  /// How many calls the history keeps (from AnimatorSettings when made; 0: none). Per-frame
  /// setters would grow it without bound, so it is a window.
  size_t historyLimit = 0;

  // ---------------------------------------------------------- playback
  // With a controller the animator also plays: see animator_playback.h.
  /// Controller file, relative to the content folder ("anims/figure.json"); empty: nothing is posed.
  std::string controller;
  /// The transform whose descendants the clips' bones are found under (default: this object).
  Ref<Transform> rig;
  /// The running playback, or null (no controller, or not enabled yet).
  const AnimatorPlayback* playback() const { return playback_.get(); }

  void OnEnable() override;
  /// Poses the rig after the frame's game code has set parameters and requests.
  void LateUpdate() override;

  static void Reflect(TypeInfo<Animator>& t);

 private:
  std::shared_ptr<AnimatorPlayback> playback_;
  bool restart_ = false;
  bool failed_ = false;

  using ParamKind = AnimatorParamKind;
  struct Param {
    uint32_t id = 0;  // AnimatorParam number
    ParamKind kind = ParamKind::Bool;
    bool b = false;
    int32_t i = 0;
    float f = 0;
    int triggers = 0;  // SetTrigger calls over the animator's life
  };
  // An animator has a handful of parameters: a small array searched by number beats a map.
  Param* Slot(uint32_t id);
  const Param* Find(uint32_t id) const;
  const Param* Find(const std::string& name) const;
  const Param* Find(const std::string& name, ParamKind kind) const;
  void Set(uint32_t id, ParamKind kind, bool b, int32_t i, float f, AnimatorCallKind call, double value);
  void Record(AnimatorCallKind kind, const std::string& name, double value, int32_t layer);
  void Request(AnimatorCallKind kind, const std::string& state, float transition, int32_t layer);

  std::vector<Param> params_;
  std::map<int32_t, AnimatorStateRequest> layers_;
  std::unique_ptr<std::deque<AnimatorCall>> history_;  // made on the first recorded call
};

}  // namespace wm
