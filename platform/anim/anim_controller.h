#pragma once
// Animation controllers as content: keyframed clips and the layers, states and
// rules that pick them, read from a generated JSON file (content/anims/*.json).
//
//   { "clips": [ { "name": "walk", "length": 1.0, "loop": true, "speed": 1.4,
//                  "tracks": [ { "bone": "LegL", "times": [0, 0.5, 1],
//                                "euler": [[30,0,0], [-30,0,0], [30,0,0]],
//                                "position": [[0,0,0], ...] } ] } ],
//     "layers": [ { "index": 0, "default": "idle",
//                   "states": [ { "name": "walk", "clip": "walk", "speedParameter": "speed" } ],
//                   "rules": [ { "state": "walk", "fade": 0.2,
//                                "when": [ { "float": "speed", "above": 0.2 } ] } ] } ] }
//
// Rules:
// - A track names a bone by its path below the animator's rig root; it keys
//   local Euler angles (degrees) and/or local positions at the same times.
//   Keys are sampled linearly (rotations by slerp); a looping clip wraps.
// - A clip's `speed` is the ground speed (m/s) it shows at rate 1; a state with
//   a `speedParameter` plays at parameter / speed, so feet do not slide.
// - A layer's rules are tried in order; the first whose conditions all hold
//   names the state, else the layer's default (empty: the layer adds nothing).
// - Falling back to the default state fades over the layer's `defaultFade` (0.2 s).
// - Conditions: {"bool": p} (true), {"not": p} (false), {"int": p, "equals": n},
//   {"float": p, "above": x} / {"float": p, "below": x}.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace wm {

/// One bone's keys in a clip: times (seconds, ascending) and local rotations and/or positions.
struct AnimTrack {
  std::string bone;                   ///< path below the rig root ("Hips/LegL")
  std::vector<float> times;           ///< key times, seconds, ascending
  std::vector<Quaternion> rotations;  ///< empty, or one per time
  std::vector<Vector3> positions;     ///< empty, or one per time
};

/// A keyframed clip.
struct AnimClip {
  std::string name;
  float length = 1;  ///< seconds
  bool loop = true;
  float speed = 0;  ///< ground speed shown at rate 1, m/s (0: not a gait)
  std::vector<AnimTrack> tracks;
  /// Folds a play time into the clip: wraps when looping, else clamps to the length.
  float Wrap(float t) const;
};

/// Samples one track at a clip time (already wrapped); leaves what the track does not key.
void SampleTrack(const AnimTrack& track, float t, Vector3& position, Quaternion& rotation);

/// A test on the animator's parameters.
struct AnimCondition {
  enum class Kind { Bool, NotBool, IntEquals, FloatAbove, FloatBelow };
  Kind kind = Kind::Bool;
  std::string parameter;
  float value = 0;
};

/// When every condition holds, the layer wants `state`, faded in over `fade` seconds.
struct AnimRule {
  std::string state;
  float fade = 0.2f;
  std::vector<AnimCondition> when;
};

/// A state of a layer: a clip, played at a rate.
struct AnimStateDef {
  std::string name;
  int clip = -1;               ///< index in the controller's clips
  float rate = 1;              ///< playback rate (times the speed-parameter ratio, if any)
  std::string speedParameter;  ///< float parameter giving the ground speed, or empty
};

/// A layer: its engine index (the layer argument of Play and CrossFade), states and rules.
struct AnimLayerDef {
  int index = 0;
  std::string defaultState;  ///< empty: the layer adds nothing until asked
  float defaultFade = 0.2f;  ///< seconds to fade back to the default state (a door swinging shut)
  std::vector<AnimStateDef> states;
  std::vector<AnimRule> rules;
  /// The state of that name, or null.
  const AnimStateDef* State(const std::string& name) const;
};

/// Clips and layers of one controller file.
struct AnimController {
  std::vector<AnimClip> clips;
  std::vector<AnimLayerDef> layers;  ///< ascending index: later layers blend over earlier ones
  const AnimLayerDef* Layer(int index) const;
};

/// Parses a controller file; on failure returns null and sets `error` to what is wrong and where.
std::shared_ptr<const AnimController> ParseAnimController(const std::string& text, std::string& error);

}  // namespace wm
