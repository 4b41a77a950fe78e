#pragma once
// A scripted playthrough, as read from its JSON file: where it starts, how the
// platform is set up, the steps taken at given moments, when it ends and what
// the trace must show. ParseScript checks all of it before anything runs; the
// README's "Scripted playthroughs" section is the format's description.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/trace.h"
#include "platform/core/math.h"

namespace wm {

/// Latest moment a script may name (a step's `at`, `until.time`): 24 hours, unscaled seconds.
inline constexpr double kMaxScriptSeconds = 24 * 3600;
/// Shortest frame a script may ask for, after conversion to the engine's float.
inline constexpr float kMinScriptFrame = 1e-6f;
/// Most frames a run may take, so a tiny `dt` with a long `until` cannot stall it.
inline constexpr long long kMaxScriptFrames = 10'000'000;
/// Longest a script that runs until the game quits may run, unscaled seconds.
inline constexpr double kScriptQuitWait = 3600;

/// A script (or one of its queries) that cannot be run; what() names where and why.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What a probe query reads.
enum class ProbeKind {
  TimeScale,
  Scene,
  Active,
  Enabled,
  Text,
  Fill,
  Sprite,
  Field,
  Pref,
  Position,
  Anim,
  State,
  Cover,
  Rotation,
  LocalRotation,
  Scale,
  Forward
};

/// True for the queries whose result is Euler angles (compared as rotations, in degrees).
bool IsRotationQuery(const std::string& query);

/// One probe query, e.g. "active HUD/Pause" or "field GameManager:LevelManager.UseTimer".
struct ProbeQuery {
  ProbeKind kind = ProbeKind::TimeScale;
  std::string query;   ///< the query as written (the key of its result)
  std::string path;    ///< object path (or the pref key)
  std::string type;    ///< component type (enabled, field)
  std::string member;  ///< field name (field) or animator parameter (anim)
  int32_t layer = 0;   ///< animator layer (state)
};

/// Parses one probe query; throws ScriptError for an unknown query or missing parts.
ProbeQuery ParseProbeQuery(const std::string& query);

/// What a step does.
enum class StepAction { Click, Key, Hold, Release, Move, Walk, Drive, Call, Damage, Probe, Touch };

/// What a `touch` step's finger does.
enum class TouchStep { Down, Move, Up };

/// How a `key` step presses its key.
enum class KeyEdge { Down, Up, Tap };

/// One step of a script.
struct ScriptStep {
  int index = 0;  ///< position in the script's steps (0-based), for messages
  double at = 0;  ///< unscaled seconds since the first frame
  StepAction action = StepAction::Click;
  std::string target;  ///< object path; "Path:Type.Operation" for call; key or axis name
  KeyEdge edge = KeyEdge::Tap;
  std::optional<float> value;    ///< hold: the axis value (a key when absent)
  Vector3 to;                    ///< move, walk, drive: the point
  std::optional<Vector3> euler;  ///< move: the rotation, degrees
  double within = 30;            ///< walk, drive: seconds (unscaled) before giving up
  std::optional<Json> arg;       ///< call: the operation's argument
  float amount = 0;              ///< damage: health points
  std::vector<ProbeQuery> probes;
  TouchStep touch = TouchStep::Down;  ///< touch: what the finger does
  int64_t finger = 0;                 ///< touch: which finger (default 0)
  Vector2 pos;                        ///< touch: screen pixels, origin bottom-left

  /// The action's name as scripts write it ("click").
  std::string ActionName() const;
  /// "step 3 (click "Menu/Play")", for messages.
  std::string Describe() const;
};

/// How an event expectation is placed against its anchor.
enum class Relation {
  None,       ///< anywhere in the trace (or in `within`, seconds since the first frame)
  After,      ///< later in the trace than the anchor (and `within` seconds after it)
  SameFrame,  ///< in the anchor's frame (before or after it in the trace)
  Before,     ///< earlier in the trace than the anchor
};

/// The event an expectation is placed against: the first (or last) event with these
/// fields, or the event of a step (a probe's `probe` event, any other step's `step` event).
struct Anchor {
  std::optional<Json> event;
  int step = -1;      ///< a step's index in the script, when not `event`
  bool last = false;  ///< the last matching event instead of the first

  /// "step 5" or "the first event {...}", for messages.
  std::string Describe() const;
};

/// Seconds of a window, both ends included.
struct Window {
  double from = 0;
  double to = 0;
};

/// A check on the finished trace.
struct Expectation {
  int index = 0;
  /// An event with these fields (subset match); otherwise a probe result.
  std::optional<Json> event;
  /// With `event`: exactly this many matching events (default: at least one).
  std::optional<int> count;
  /// With `event`: where the events must lie, against `anchor`.
  Relation relation = Relation::None;
  Anchor anchor;
  /// With `event`: the seconds after the anchor (or since the first frame without one).
  std::optional<Window> within;
  /// `within` counts game time (`gt`) instead of unscaled time (`t`).
  bool gameClock = false;
  /// The probe query whose last result is compared with `equals`.
  std::string probe;
  Json equals;
  /// Largest difference of two numbers that still match (degrees for rotations);
  /// default: relative, see JsonMatches.
  std::optional<double> tolerance;

  /// One line naming the check, for messages.
  std::string Describe() const;
};

/// The vehicle package's settings a script sets before the first frame (unset: the scene's).
struct ScriptVehicleSettings {
  std::optional<std::string> enterExitVehicleKey;  ///< a key name ("E")
  std::optional<bool> keepEnginesAlive;
  std::optional<std::string> controllerType;  ///< "Keyboard", "Mobile" or "Custom"
};

/// A whole script.
struct Script {
  std::string name;                   ///< free title, for people (ignored by the runner)
  std::optional<std::string> scenes;  ///< content folder, relative to the script file
  std::string start = "Menu";         ///< first scene
  float dt = 1.0f / 60.0f;            ///< unscaled seconds per frame
  uint64_t seed = 1;                  ///< the engine's random seed
  Json prefs = Json::object();        ///< store contents before the first frame (key: int, float or text)
  std::vector<int> adsReady;          ///< placements with a rewarded video ready
  double rewardedSeconds = 5;         ///< real seconds from showing a rewarded video to its completion
  bool mobile = false;                ///< what the platform reports as isMobilePlatform
  std::vector<std::string> watch;     ///< "Path" (active, text) or "Path:Type" (enabled)
  std::vector<ScriptStep> steps;      ///< in order of `at` (ties keep the script's order)
  bool untilQuit = false;             ///< run until the game asks to quit
  double untilTime = 0;               ///< else: run until this many unscaled seconds
  std::vector<Expectation> expect;
  ScriptVehicleSettings vehicle;  ///< `settings.vehicle`
};

/// Reads and checks a script. Throws ScriptError naming the JSON pointer of the first problem.
Script ParseScript(std::string_view text);

}  // namespace wm
