/*
 * Turns script text into a Script and probe text into a ProbeQuery, refusing malformed input
 * before a run begins. ParseScript checks the keys allowed at each level and hands steps and
 * expectations to their own parsers, which share the small typed readers at the top. Those readers
 * take a value and its pointer, such as /steps/2/at, so that a ScriptError names the place, and
 * parsing stops at the first error. Steps are read before the end time and the expectations,
 * because both are checked against them. The Describe methods turn parsed parts back into text for
 * messages.
 */
#include "app/script.h"

#include "app/script_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "platform/input/input.h"

namespace wm {

namespace {

// An empty pointer stands for the whole document and is printed as "script". Being noreturn lets
// callers such as ProbeAt end on a Fail without returning a value.
[[noreturn]] void Fail(const std::string& pointer, const std::string& why) {
  throw ScriptError((pointer.empty() ? std::string("script") : pointer) + ": " + why);
}

// Words for the "found ..." half of a type error, with the article included.
std::string Kind(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a bool";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

// Unknown keys are errors, so a misspelt optional key is reported rather than silently leaving its
// default in place. At the top level the pointer is empty, which gives "/key".
void CheckKeys(const Json& obj, const std::string& at, const std::set<std::string>& allowed) {
  for (auto& [key, value] : obj.items())
    if (!allowed.count(key)) Fail(at + "/" + key, "unknown key \"" + key + "\"");
}

double Number(const Json& j, const std::string& at) {
  if (!j.is_number()) Fail(at, "expected a number, found " + Kind(j));
  const double v = j.get<double>();
  // NaN would pass the range tests made by callers, because v < 0 and v > 1 are both false for it,
  // so it is stopped here together with the infinities.
  if (!std::isfinite(v)) Fail(at, "expected a finite number");
  return v;
}

double NonNegative(const Json& j, const std::string& at) {
  const double v = Number(j, at);
  if (v < 0) Fail(at, "must not be negative");
  return v;
}

// A moment of the run: bounded, so a script always ends.
double ScriptTime(const Json& j, const std::string& at) {
  const double v = NonNegative(j, at);
  // The run's length is later divided by dt to count its frames, so this limit also keeps that
  // quotient within bounds.
  if (v > kMaxScriptSeconds)
    Fail(at, "a script runs at most " + std::to_string(static_cast<long>(kMaxScriptSeconds)) + " s (24 hours)");
  return v;
}

std::string Text(const Json& j, const std::string& at) {
  if (!j.is_string()) Fail(at, "expected a string, found " + Kind(j));
  std::string s = j.get<std::string>();
  if (s.empty()) Fail(at, "must not be empty");
  return s;
}

// Strict about the type: 0, 1 and "true" are refused.
bool Bool(const Json& j, const std::string& at) {
  if (!j.is_boolean()) Fail(at, "expected true or false, found " + Kind(j));
  return j.get<bool>();
}

Vector3 Vec3(const Json& j, const std::string& at) {
  if (!j.is_array() || j.size() != 3) Fail(at, "expected [x, y, z]");
  Vector3 v;
  // Each element gets its own pointer, so a bad y is reported at "/1" under the vector's place.
  v.x = static_cast<float>(Number(j[0], at + "/0"));
  v.y = static_cast<float>(Number(j[1], at + "/1"));
  v.z = static_cast<float>(Number(j[2], at + "/2"));
  return v;
}

// Cuts from the given position and trims blanks at both ends, keeping those inside, since object
// names may hold spaces. Rest("text  HUD/Time ", 4) gives "HUD/Time". Once a non-blank is found at
// b, the last non-blank cannot lie before it, so the length is at least 1.
std::string Rest(const std::string& query, size_t from) {
  size_t b = query.find_first_not_of(' ', from);
  if (b == std::string::npos) return "";
  size_t e = query.find_last_not_of(' ');
  return query.substr(b, e - b + 1);
}

// "Path:Type" at the last colon (object names never hold one; paths use '/').
bool SplitType(const std::string& s, std::string& path, std::string& type) {
  // "Car/Body:Engine.gear" splits into "Car/Body" and "Engine.gear". Both halves must be
  // non-empty, and on false the outputs are left untouched.
  size_t colon = s.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == s.size()) return false;
  path = s.substr(0, colon);
  type = s.substr(colon + 1);
  return true;
}

ProbeQuery ProbeAt(const Json& j, const std::string& at) {
  const std::string text = Text(j, at);
  // ParseProbeQuery knows only the query text, so its error is caught and thrown again with the
  // place in the script in front.
  try {
    return ParseProbeQuery(text);
  } catch (const ScriptError& e) {
    Fail(at, e.what());
  }
}

// Ties the JSON key of an action to its enum value; the table serves both parsing and messages.
struct NamedAction {
  const char* key;
  StepAction action;
};
// A new action needs a row here, a case in ParseStep's switch and a mention in the "no action"
// message there.
constexpr NamedAction kActions[] = {
    {"click", StepAction::Click},     {"key", StepAction::Key},    {"hold", StepAction::Hold},
    {"release", StepAction::Release}, {"move", StepAction::Move},  {"walk", StepAction::Walk},
    {"drive", StepAction::Drive},     {"call", StepAction::Call},  {"damage", StepAction::Damage},
    {"probe", StepAction::Probe},     {"touch", StepAction::Touch}};

const char* ActionName(StepAction a) {
  for (auto& n : kActions)
    if (n.action == a) return n.key;
  return "?";
}

// Finds the one action key, reads its options in the switch and checks for stray keys last. The
// index is the step's place in the script as written.
ScriptStep ParseStep(const Json& j, int index) {
  const std::string at = "/steps/" + std::to_string(index);
  if (!j.is_object()) Fail(at, "expected an object, found " + Kind(j));
  ScriptStep s;
  s.index = index;
  if (!j.contains("at")) Fail(at, "missing \"at\" (unscaled seconds since the first frame)");
  s.at = ScriptTime(j["at"], at + "/at");

  const NamedAction* found = nullptr;
  // The loop goes on after a match so that a second action is noticed: a step with both "click"
  // and "key" is refused with both names in the message.
  for (auto& n : kActions)
    if (j.contains(n.key)) {
      if (found) Fail(at, std::string("one action per step: both \"") + found->key + "\" and \"" + n.key + "\"");
      found = &n;
    }
  if (!found) {
    // With no known action, the first key other than "at" is taken for a misspelt one. Fail
    // throws, so the general message below is reached only when "at" stands alone.
    for (auto& [key, value] : j.items())
      if (key != "at") Fail(at + "/" + key, "unknown action \"" + key + "\"");
    Fail(at, "no action (click, key, hold, release, move, walk, drive, call, damage, probe or touch)");
  }
  s.action = found->action;
  const std::string act = at + "/" + found->key;
  const Json& a = j[found->key];
  // The keys this step may hold. Each case adds its own options and CheckKeys compares at the end,
  // so "edge" is accepted beside "key" but refused beside "click".
  std::set<std::string> keys{"at", found->key};

  switch (s.action) {
    case StepAction::Click:
    case StepAction::Release: s.target = Text(a, act); break;
    case StepAction::Key: {
      s.target = Text(a, act);
      keys.insert("edge");
      // A key step without an edge is a tap.
      std::string edge = j.contains("edge") ? Text(j["edge"], at + "/edge") : "tap";
      if (edge == "down") s.edge = KeyEdge::Down;
      else if (edge == "up") s.edge = KeyEdge::Up;
      else if (edge == "tap") s.edge = KeyEdge::Tap;
      else Fail(at + "/edge", "expected \"down\", \"up\" or \"tap\", found \"" + edge + "\"");
      break;
    }
    case StepAction::Hold:
      s.target = Text(a, act);
      keys.insert("value");
      // Without "value" the step keeps the default from ScriptStep.
      if (j.contains("value")) {
        double v = Number(j["value"], at + "/value");
        if (v < -1 || v > 1) Fail(at + "/value", "an axis value is between -1 and 1");
        s.value = static_cast<float>(v);
      }
      break;
    case StepAction::Move:
    case StepAction::Walk:
    case StepAction::Drive:
      s.target = Text(a, act);
      // The three movements share "to" and differ in one option: move may take a rotation, walk
      // and drive a distance "within". Giving the wrong one is caught as an unknown key.
      keys.insert("to");
      if (!j.contains("to")) Fail(at, std::string("missing \"to\" for ") + found->key);
      s.to = Vec3(j["to"], at + "/to");
      if (s.action == StepAction::Move) {
        keys.insert("euler");
        if (j.contains("euler")) s.euler = Vec3(j["euler"], at + "/euler");
      } else {
        keys.insert("within");
        if (j.contains("within")) s.within = NonNegative(j["within"], at + "/within");
      }
      break;
    case StepAction::Call: {
      s.target = Text(a, act);
      keys.insert("arg");
      std::string path, rest;
      // The tests run left to right: SplitType must succeed first, as that guarantees a non-empty
      // rest for front() and back(). "Door:Lock.Open" passes, while "Door:Lock", "Door:.Open" and
      // "Door:Lock." do not.
      if (!SplitType(s.target, path, rest) || rest.find('.') == std::string::npos || rest.front() == '.' ||
          rest.back() == '.')
        Fail(act, "expected \"Path:Type.Operation\", found \"" + s.target + "\"");
      // Any JSON value is accepted and kept as it is; its type is not checked at this point.
      if (j.contains("arg")) s.arg = j["arg"];
      break;
    }
    case StepAction::Damage:
      s.target = Text(a, act);
      keys.insert("amount");
      if (!j.contains("amount")) Fail(at, "missing \"amount\" for damage");
      s.amount = static_cast<float>(Number(j["amount"], at + "/amount"));
      break;
    case StepAction::Touch: {
      const std::string phase = Text(a, act);
      if (phase == "down") s.touch = TouchStep::Down;
      else if (phase == "move") s.touch = TouchStep::Move;
      else if (phase == "up") s.touch = TouchStep::Up;
      else Fail(act, "expected \"down\", \"move\" or \"up\", found \"" + phase + "\"");
      keys.insert("finger");
      keys.insert("pos");
      if (j.contains("finger")) s.finger = static_cast<int64_t>(NonNegative(j["finger"], at + "/finger"));
      if (!j.contains("pos")) Fail(at, "missing \"pos\" ([x, y] screen pixels from the bottom-left) for touch");
      const Json& p = j["pos"];
      // The size is tested before the elements are read, and both must be numbers for the
      // conversion to float below.
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        Fail(at + "/pos", "expected [x, y] screen pixels");
      s.pos = {p[0].get<float>(), p[1].get<float>()};
      // Touch has no object to name, so the target is filled with a label for Describe, which then
      // prints step 3 (touch "finger 0").
      s.target = "finger " + std::to_string(s.finger);
      break;
    }
    case StepAction::Probe: {
      // A single query may be written as a plain string and is wrapped in a list of one. Its
      // errors then point at ".../probe" itself, while those from a real list carry the element's
      // number, as in ".../probe/1".
      Json list = a.is_string() ? Json::array({a}) : a;
      if (!list.is_array() || list.empty()) Fail(act, "expected a list of queries");
      for (size_t i = 0; i < list.size(); ++i)
        s.probes.push_back(ProbeAt(list[i], a.is_string() ? act : act + "/" + std::to_string(i)));
      break;
    }
  }
  // Comes after the switch because the set of allowed keys is complete only then.
  CheckKeys(j, at, keys);
  return s;
}

double Tolerance(const Json& j, const std::string& at) {
  const double t = Number(j, at);
  if (t < 0) Fail(at, "must not be negative");
  return t;
}

// Reads the moment a check is measured from, either a step by its index or an event matched by its
// fields. The step count is needed to refuse an index past the end.
Anchor ParseAnchor(const Json& j, const std::string& at, size_t stepCount) {
  if (!j.is_object()) Fail(at, "expected {\"event\": {fields}} or {\"step\": index}, found " + Kind(j));
  // The two results are equal when both keys are there or neither is, so this one test covers both
  // mistakes.
  if (j.contains("event") == j.contains("step")) Fail(at, "expected either \"event\" or \"step\"");
  Anchor a;
  if (j.contains("step")) {
    CheckKeys(j, at, {"step"});
    const Json& s = j["step"];
    // The integer test comes first, so the conversions are made only on whole numbers. With 3
    // steps the valid indices are 0 to 2, and with no steps none is valid.
    if (!s.is_number_integer() || s.get<int64_t>() < 0 || s.get<int64_t>() >= static_cast<int64_t>(stepCount))
      Fail(at + "/step", "expected the index of one of the script's " + std::to_string(stepCount) + " steps");
    a.step = s.get<int>();
    return a;
  }
  CheckKeys(j, at, {"event", "which"});
  if (!j["event"].is_object() || j["event"].empty()) Fail(at + "/event", "expected an object of event fields");
  a.event = j["event"];
  // "which" belongs to event anchors only; beside "step" it has already been refused as an unknown
  // key.
  if (j.contains("which")) {
    const std::string w = Text(j["which"], at + "/which");
    if (w != "first" && w != "last") Fail(at + "/which", "expected \"first\" or \"last\", found \"" + w + "\"");
    a.last = w == "last";
  }
  return a;
}

Window ParseWindow(const Json& j, const std::string& at) {
  if (!j.is_array() || j.size() != 2) Fail(at, "expected [from, to] in seconds");
  Window w{Number(j[0], at + "/0"), Number(j[1], at + "/1")};
  // Equal ends are allowed, so [2, 2] is a window of a single moment. The ends may also be
  // negative.
  if (w.from > w.to) Fail(at, "the window ends before it begins");
  return w;
}

// An expectation checks either a trace event or a probe. Each branch has its own list of allowed
// keys, so "count" on a probe check or "equals" on an event check is refused.
Expectation ParseExpectation(const Json& j, int index, size_t stepCount) {
  const std::string at = "/expect/" + std::to_string(index);
  if (!j.is_object()) Fail(at, "expected an object, found " + Kind(j));
  Expectation x;
  x.index = index;
  if (j.contains("event") == j.contains("probe")) Fail(at, "expected either \"event\" or \"probe\"");
  if (j.contains("tolerance")) x.tolerance = Tolerance(j["tolerance"], at + "/tolerance");
  if (j.contains("event")) {
    CheckKeys(j, at, {"event", "count", "tolerance", "after", "sameFrame", "before", "within", "clock"});
    if (!j["event"].is_object() || j["event"].empty()) Fail(at + "/event", "expected an object of event fields");
    x.event = j["event"];
    if (j.contains("count")) {
      const Json& c = j["count"];
      // The upper bound is there because the count is stored as an int.
      if (!c.is_number_integer() || c.get<int64_t>() < 0 || c.get<int64_t>() > INT32_MAX)
        Fail(at + "/count", "expected a whole number, 0 or more");
      x.count = c.get<int>();
    }
    static constexpr std::pair<const char*, Relation> kRelations[] = {
        {"after", Relation::After}, {"sameFrame", Relation::SameFrame}, {"before", Relation::Before}};
    const char* relationKey = nullptr;
    // The table is walked to its end so that a second relation is caught. relationKey remembers
    // the first one for that message and for the one about "within".
    for (auto& [key, relation] : kRelations) {
      if (!j.contains(key)) continue;
      if (relationKey) Fail(at, std::string("one anchor per check: both \"") + relationKey + "\" and \"" + key + "\"");
      relationKey = key;
      x.relation = relation;
      x.anchor = ParseAnchor(j[key], at + "/" + key, stepCount);
    }
    if (j.contains("within")) {
      // Only "after" or a check without an anchor can carry a window. The loop above sets relation
      // and relationKey together, so there is a key to name here.
      if (x.relation == Relation::SameFrame || x.relation == Relation::Before)
        Fail(at + "/within", std::string("a window needs \"after\" or no anchor, not \"") + relationKey + "\"");
      x.within = ParseWindow(j["within"], at + "/within");
    }
    if (j.contains("clock")) {
      const std::string c = Text(j["clock"], at + "/clock");
      if (c != "t" && c != "gt")
        Fail(at + "/clock", "expected \"t\" (unscaled) or \"gt\" (game time), found \"" + c + "\"");
      // A clock without a window would have no effect, so it is reported instead of ignored.
      if (!x.within) Fail(at + "/clock", "the clock measures a \"within\" window; this check has none");
      x.gameClock = c == "gt";
    }
  } else {
    CheckKeys(j, at, {"probe", "equals", "tolerance"});
    // Parsing here serves as a check: only the trimmed query text is kept, and the parsed form is
    // dropped.
    x.probe = ProbeAt(j["probe"], at + "/probe").query;
    if (!j.contains("equals")) Fail(at, "missing \"equals\" for a probe check");
    x.equals = j["equals"];
  }
  return x;
}

// Each setting stays unset unless the script gives it, which lets the runner override just those
// and leave the scene's other values alone.
ScriptVehicleSettings ParseVehicleSettings(const Json& j, const std::string& at) {
  if (!j.is_object()) Fail(at, "expected an object");
  CheckKeys(j, at, {"enterExitVehicleKey", "keepEnginesAlive", "controllerType"});
  ScriptVehicleSettings v;
  if (j.contains("enterExitVehicleKey")) {
    v.enterExitVehicleKey = Text(j["enterExitVehicleKey"], at + "/enterExitVehicleKey");
    // The runner dereferences the result of ParseKeyCode without testing it, so an unknown key has
    // to be refused here.
    if (!ParseKeyCode(*v.enterExitVehicleKey))
      Fail(at + "/enterExitVehicleKey", "unknown key \"" + *v.enterExitVehicleKey + "\"");
  }
  if (j.contains("keepEnginesAlive")) v.keepEnginesAlive = Bool(j["keepEnginesAlive"], at + "/keepEnginesAlive");
  if (j.contains("controllerType")) {
    v.controllerType = Text(j["controllerType"], at + "/controllerType");
    // The runner looks this name up among the members of VehicleControllerType and uses the result
    // without a null check, so names accepted here must exist in that enum.
    if (*v.controllerType != "Keyboard" && *v.controllerType != "Mobile" && *v.controllerType != "Custom")
      Fail(at + "/controllerType",
           "expected \"Keyboard\", \"Mobile\" or \"Custom\", found \"" + *v.controllerType + "\"");
  }
  return v;
}

}  // namespace

// Splits off the first word as the kind of probe and reads the rest by that kind. The query is
// kept trimmed, and error messages quote it in that form.
ProbeQuery ParseProbeQuery(const std::string& raw) {
  ProbeQuery q;
  q.query = Rest(raw, 0);
  const size_t space = q.query.find(' ');
  // Without a blank, space is npos and substr takes the whole query as the word.
  const std::string word = q.query.substr(0, space);
  const std::string rest = space == std::string::npos ? "" : Rest(q.query, space);
  // Returns the error rather than throwing it, so that each "throw bad(...)" visibly ends its
  // path.
  auto bad = [&](const std::string& why) -> ScriptError { return ScriptError("probe \"" + q.query + "\": " + why); };

  struct Simple {
    const char* word;
    ProbeKind kind;
    bool takesPath;
  };
  // Probes whose whole remainder is one argument. It is taken unsplit, so a path with spaces needs
  // no quoting, and for pref the path field holds the store key.
  static constexpr Simple kSimple[] = {{"timeScale", ProbeKind::TimeScale, false},
                                       {"scene", ProbeKind::Scene, false},
                                       {"cover", ProbeKind::Cover, false},
                                       {"active", ProbeKind::Active, true},
                                       {"text", ProbeKind::Text, true},
                                       {"fill", ProbeKind::Fill, true},
                                       {"sprite", ProbeKind::Sprite, true},
                                       {"pref", ProbeKind::Pref, true},
                                       {"position", ProbeKind::Position, true},
                                       {"rotation", ProbeKind::Rotation, true},
                                       {"localRotation", ProbeKind::LocalRotation, true},
                                       {"scale", ProbeKind::Scale, true},
                                       {"forward", ProbeKind::Forward, true}};
  for (auto& s : kSimple)
    if (word == s.word) {
      q.kind = s.kind;
      if (!s.takesPath && !rest.empty()) throw bad("takes nothing after \"" + word + "\"");
      if (s.takesPath && rest.empty()) throw bad(word == "pref" ? "missing the key" : "missing the object path");
      q.path = rest;
      return q;
    }
  if (word == "enabled") {
    q.kind = ProbeKind::Enabled;
    // An empty remainder holds no colon, so a bare "enabled" fails here as well.
    if (!SplitType(rest, q.path, q.type)) throw bad("expected \"enabled Path:Type\"");
    return q;
  }
  if (word == "field") {
    q.kind = ProbeKind::Field;
    std::string typeField;
    if (!SplitType(rest, q.path, typeField)) throw bad("expected \"field Path:Type.Field\"");
    // The split is at the first dot, so "Engine.gear.ratio" gives the type "Engine" and the member
    // "gear.ratio".
    const size_t dot = typeField.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == typeField.size())
      throw bad("expected \"field Path:Type.Field\"");
    q.type = typeField.substr(0, dot);
    q.member = typeField.substr(dot + 1);
    return q;
  }
  if (word == "anim" || word == "state") {
    q.kind = word == "anim" ? ProbeKind::Anim : ProbeKind::State;
    // The last blank separates the path from the final argument, because paths may hold blanks:
    // "anim Big Door Open" reads parameter "Open" on "Big Door". The remainder is already trimmed,
    // so neither part can be empty.
    const size_t last = rest.rfind(' ');
    const char* form = word == "anim" ? "expected \"anim Path Parameter\"" : "expected \"state Path Layer\"";
    if (last == std::string::npos) throw bad(form);
    q.path = Rest(rest.substr(0, last), 0);
    const std::string tail = rest.substr(last + 1);
    if (q.kind == ProbeKind::Anim) {
      q.member = tail;
    } else {
      // The number has to use up the whole tail, which refuses "1x". "-1" parses but fails the
      // sign test, and a value too large for the layer's type is reported through ec.
      auto [p, ec] = std::from_chars(tail.data(), tail.data() + tail.size(), q.layer);
      if (ec != std::errc() || p != tail.data() + tail.size() || q.layer < 0)
        throw bad("the layer is a whole number, 0 or more");
    }
    return q;
  }
  throw bad(word.empty() ? "empty query" : "unknown probe \"" + word + "\"");
}

// A prefix test: rfind from position 0 can match only at the start. The blank in the pattern keeps
// longer words out, and the query is expected trimmed, as ParseProbeQuery leaves it.
bool IsRotationQuery(const std::string& query) {
  return query.rfind("rotation ", 0) == 0 || query.rfind("localRotation ", 0) == 0;
}

// The wm:: is needed, since the plain name would find this member function instead of the table
// lookup.
std::string ScriptStep::ActionName() const { return wm::ActionName(action); }

std::string ScriptStep::Describe() const {
  std::string s = "step " + std::to_string(index) + " (" + wm::ActionName(action);
  if (action == StepAction::Probe) {
    // A probe step has a list instead of a target, so its queries are joined, as in step 2 (probe
    // "scene", "timeScale").
    for (size_t i = 0; i < probes.size(); ++i) s += (i ? ", \"" : " \"") + probes[i].query + "\"";
  } else {
    s += " \"" + target + "\"";
  }
  return s + ")";
}

namespace {
// 2 rather than 2.0, for messages.
std::string Num(double v) {
  // Whole values below 1e15 fit a long long exactly and print without a fraction; the rest, such
  // as 2.5, go through the JSON writer.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return Json(v).dump();
}
}  // namespace

std::string Anchor::Describe() const {
  // An anchor without event fields is a step anchor, as ParseAnchor fills only one of the two.
  if (!event) return "step " + std::to_string(step);
  return std::string(last ? "the last" : "the first") + " event " + event->dump();
}

// Builds the sentence from the parts that are set, for example one ending in "x2 after step 3
// within [0, 1.5] s of game time". The event decides the form, so the probe wording is used only
// when there is none.
std::string Expectation::Describe() const {
  if (event) {
    std::string s =
        "expect " + std::to_string(index) + ": event " + event->dump() + (count ? " x" + std::to_string(*count) : "");
    switch (relation) {
      case Relation::None: break;
      case Relation::After: s += " after " + anchor.Describe(); break;
      case Relation::SameFrame: s += " in the frame of " + anchor.Describe(); break;
      case Relation::Before: s += " before " + anchor.Describe(); break;
    }
    if (within)
      s += " within [" + Num(within->from) + ", " + Num(within->to) + "] s" + (gameClock ? " of game time" : "");
    return s;
  }
  return "expect " + std::to_string(index) + ": probe \"" + probe + "\" equals " + equals.dump();
}

Script ParseScript(std::string_view text) {
  Json j = ReadScriptJson(text);
  if (!j.is_object()) Fail("", "expected an object at the top, found " + Kind(j));
  // Checked before any value is read, so an unknown top-level key is reported ahead of a bad value
  // elsewhere.
  CheckKeys(j, "",
            {"name", "note", "scenes", "settings", "start", "dt", "seed", "prefs", "ads", "mobile", "watch", "steps",
             "until", "expect"});
  Script s;
  if (j.contains("name")) s.name = Text(j["name"], "/name");
  // The note is checked for its type but not stored; it is there for people reading the script.
  if (j.contains("note") && !j["note"].is_string() && !j["note"].is_array())
    Fail("/note", "expected a text (or a list of texts), found " + Kind(j["note"]));
  if (j.contains("scenes")) s.scenes = Text(j["scenes"], "/scenes");
  if (j.contains("settings")) {
    const Json& set = j["settings"];
    if (!set.is_object()) Fail("/settings", "expected an object");
    CheckKeys(set, "/settings", {"vehicle"});
    if (set.contains("vehicle")) s.vehicle = ParseVehicleSettings(set["vehicle"], "/settings/vehicle");
  }
  if (j.contains("start")) s.start = Text(j["start"], "/start");
  if (j.contains("dt")) {
    const double dt = Number(j["dt"], "/dt");
    if (dt <= 0 || dt > 1) Fail("/dt", "a frame is more than 0 and at most 1 second");
    s.dt = static_cast<float>(dt);
    // Tested again after narrowing to float: a tiny positive double such as 1e-60 passes the test
    // above but becomes 0 as a float, and s.dt is a divisor further down.
    if (s.dt < kMinScriptFrame) Fail("/dt", "a frame is at least one microsecond");
  }
  if (j.contains("seed")) {
    if (!j["seed"].is_number_integer() || j["seed"].get<int64_t>() < 0)
      Fail("/seed", "expected a whole number, 0 or more");
    s.seed = j["seed"].get<uint64_t>();
  }
  if (j.contains("prefs")) {
    if (!j["prefs"].is_object()) Fail("/prefs", "expected an object of key: value");
    for (auto& [key, value] : j["prefs"].items()) {
      // The way a number is written decides its type. 3000000000 is an integer and too large for
      // 32 bits, while 3000000000.0 counts as a floating-point number and passes.
      if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) Fail("/prefs/" + key, "an integer pref is 32-bit");
      } else if (!value.is_number() && !value.is_string()) {
        Fail("/prefs/" + key, "expected an integer, a number or a string, found " + Kind(value));
      }
    }
    // Copied as a whole only after each entry has passed.
    s.prefs = j["prefs"];
  }
  if (j.contains("ads")) {
    const Json& a = j["ads"];
    if (!a.is_object()) Fail("/ads", "expected an object");
    CheckKeys(a, "/ads", {"ready", "rewardedSeconds"});
    if (a.contains("ready")) {
      if (!a["ready"].is_array()) Fail("/ads/ready", "expected a list of placements");
      for (size_t i = 0; i < a["ready"].size(); ++i) {
        const Json& p = a["ready"][i];
        if (!p.is_number_integer() || p.get<int64_t>() < 0 || p.get<int64_t>() > 4)
          Fail("/ads/ready/" + std::to_string(i), "a placement is 0 to 4");
        s.adsReady.push_back(p.get<int>());
      }
    }
    if (a.contains("rewardedSeconds")) s.rewardedSeconds = NonNegative(a["rewardedSeconds"], "/ads/rewardedSeconds");
  }
  if (j.contains("mobile")) s.mobile = Bool(j["mobile"], "/mobile");
  if (j.contains("watch")) {
    if (!j["watch"].is_array()) Fail("/watch", "expected a list of object paths");
    for (size_t i = 0; i < j["watch"].size(); ++i)
      s.watch.push_back(Text(j["watch"][i], "/watch/" + std::to_string(i)));
  }
  if (j.contains("steps")) {
    if (!j["steps"].is_array()) Fail("/steps", "expected a list of steps");
    // The index is given before sorting, so messages name a step by its place in the script and
    // not by its turn in the run.
    for (size_t i = 0; i < j["steps"].size(); ++i) s.steps.push_back(ParseStep(j["steps"][i], static_cast<int>(i)));
    // The runner walks the steps from the front and stops at the first that is not yet due, so
    // they must be in time order. A stable sort keeps steps with the same time in the order they
    // were written.
    std::stable_sort(s.steps.begin(), s.steps.end(), [](auto& a, auto& b) { return a.at < b.at; });
  }
  double lastAt = 0;
  // Stays 0 when there are no steps, which makes the default run below last one second.
  for (auto& st : s.steps) lastAt = std::max(lastAt, st.at);
  if (j.contains("until")) {
    const Json& u = j["until"];
    if (u.is_string() && u.get<std::string>() == "quit") {
      s.untilQuit = true;
    } else if (u.is_object()) {
      CheckKeys(u, "/until", {"time"});
      if (!u.contains("time")) Fail("/until", "expected {\"time\": seconds} or \"quit\"");
      s.untilTime = ScriptTime(u["time"], "/until/time");
      for (auto& st : s.steps)
        if (st.at > s.untilTime)
          Fail("/steps/" + std::to_string(st.index) + "/at",
               "comes after the end of the run (until " + Json(s.untilTime).dump() + " s)");
    } else {
      Fail("/until", "expected {\"time\": seconds} or \"quit\"");
    }
  } else {
    s.untilTime = lastAt + 1;  // one second to see the last step's effect
  }
  // Bounds the work as well as the time: 60 s at a dt of 0.5 is 120 frames. A run until quit is
  // counted at its longest wait, since its real end is not known beforehand.
  const long long frames = std::llround((s.untilQuit ? kScriptQuitWait : s.untilTime) / s.dt);
  if (frames > kMaxScriptFrames)
    Fail(j.contains("dt") ? "/dt" : "/until",
         "the run would take " + std::to_string(frames) + " frames; at most " + std::to_string(kMaxScriptFrames));
  if (j.contains("expect")) {
    if (!j["expect"].is_array()) Fail("/expect", "expected a list of checks");
    // Read after the steps because a step anchor is checked against their number.
    for (size_t i = 0; i < j["expect"].size(); ++i)
      s.expect.push_back(ParseExpectation(j["expect"][i], static_cast<int>(i), s.steps.size()));
  }
  return s;
}

}  // namespace wm
