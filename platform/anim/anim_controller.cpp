/*
 * Turns controller JSON into clips and layers, and gives playback the helpers to wrap a time,
 * sample a track and look up states and layers. Parsing runs top down: clips first, then layers,
 * whose states are resolved to clip indices and whose rules are checked against the states. The
 * parse helpers carry a JSON pointer and throw on the first problem, which ParseAnimController
 * turns into an error text and a null result. The checks made while parsing are what let
 * SampleTrack index its keys without testing them again.
 */
#include "platform/anim/anim_controller.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace wm {
namespace {

using Json = nlohmann::json;

// A parse failure: what is wrong, at a JSON pointer.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Being noreturn, it lets callers such as ClipIndex end on a failure without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw Bad(where + ": " + what); }

// The result refers into `j`, so it lasts no longer than the parsed document.
const Json& Need(const Json& j, const char* key, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) Fail(where, std::string("missing \"") + key + "\"");
  return *it;
}

float Number(const Json& j, const std::string& where) {
  if (!j.is_number()) Fail(where, "expected a number");
  return j.get<float>();
}

std::string Text(const Json& j, const std::string& where) {
  if (!j.is_string()) Fail(where, "expected a string");
  return j.get<std::string>();
}

Vector3 Vec3(const Json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 3) Fail(where, "expected [x, y, z]");
  return {Number(j[0], where + "/0"), Number(j[1], where + "/1"), Number(j[2], where + "/2")};
}

// Times are read first because the key arrays are checked against their count.
AnimTrack ParseTrack(const Json& j, const std::string& w) {
  AnimTrack t;
  t.bone = Text(Need(j, "bone", w), w + "/bone");
  const Json& times = Need(j, "times", w);
  if (!times.is_array() || times.empty()) Fail(w + "/times", "expected a non-empty array of seconds");
  for (size_t i = 0; i < times.size(); ++i) {
    float s = Number(times[i], w + "/times/" + std::to_string(i));
    // Equal times are allowed and make a jump: with times 0, 0.5, 0.5, 1 the value approaches the
    // second key, then continues from the third at 0.5.
    if (!t.times.empty() && s < t.times.back()) Fail(w + "/times/" + std::to_string(i), "key times must not go back");
    t.times.push_back(s);
  }
  // An absent array leaves its vector empty; a present one must match the times one to one, since
  // SampleTrack uses the same index for times and keys.
  auto keys = [&](const char* key, auto&& each) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_array() || it->size() != t.times.size())
      Fail(w + "/" + key, "expected one key per time (" + std::to_string(t.times.size()) + ")");
    for (size_t i = 0; i < it->size(); ++i) each(Vec3((*it)[i], w + "/" + key + "/" + std::to_string(i)));
  };
  keys("euler", [&](Vector3 e) { t.rotations.push_back(Quaternion::Euler(e)); });
  keys("position", [&](Vector3 p) { t.positions.push_back(p); });
  // Times are never empty here, so two empty vectors mean that neither array was given.
  if (t.rotations.empty() && t.positions.empty()) Fail(w, "a track keys \"euler\" or \"position\"");
  return t;
}

// The first of bool, not, int and float found in the object decides the kind, and any others are
// ignored. Likewise "above" is taken before "below", and "below" becomes required when "above" is
// absent.
AnimCondition ParseCondition(const Json& j, const std::string& w) {
  AnimCondition c;
  if (j.contains("bool")) {
    c.kind = AnimCondition::Kind::Bool;
    c.parameter = Text(j["bool"], w + "/bool");
  } else if (j.contains("not")) {
    c.kind = AnimCondition::Kind::NotBool;
    c.parameter = Text(j["not"], w + "/not");
  } else if (j.contains("int")) {
    c.kind = AnimCondition::Kind::IntEquals;
    c.parameter = Text(j["int"], w + "/int");
    c.value = Number(Need(j, "equals", w), w + "/equals");
  } else if (j.contains("float")) {
    c.parameter = Text(j["float"], w + "/float");
    if (j.contains("above")) {
      c.kind = AnimCondition::Kind::FloatAbove;
      c.value = Number(j["above"], w + "/above");
    } else {
      c.kind = AnimCondition::Kind::FloatBelow;
      c.value = Number(Need(j, "below", w), w + "/below");
    }
  } else {
    Fail(w, "a condition has \"bool\", \"not\", \"int\" or \"float\"");
  }
  return c;
}

// Returns a position in `clips`, which stays right because clips are complete before any layer is
// parsed and are not reordered afterwards. Of two clips with one name, the first is found.
int ClipIndex(const AnimController& c, const std::string& name, const std::string& where) {
  for (size_t i = 0; i < c.clips.size(); ++i)
    if (c.clips[i].name == name) return static_cast<int>(i);
  Fail(where, "no clip named '" + name + "'");
}

// States come before the default and the rules, because both are checked by name against the
// states already stored.
AnimLayerDef ParseLayer(const AnimController& c, const Json& j, const std::string& w) {
  AnimLayerDef l;
  l.index = static_cast<int>(Number(Need(j, "index", w), w + "/index"));
  const Json& states = Need(j, "states", w);
  if (!states.is_array()) Fail(w + "/states", "expected an array");
  for (size_t i = 0; i < states.size(); ++i) {
    const std::string sw = w + "/states/" + std::to_string(i);
    AnimStateDef s;
    s.name = Text(Need(states[i], "name", sw), sw + "/name");
    // Looks only at the states stored so far, so the later of two equal names is the one reported.
    if (l.State(s.name)) Fail(sw + "/name", "a second state named '" + s.name + "'");
    s.clip = ClipIndex(c, Text(Need(states[i], "clip", sw), sw + "/clip"), sw + "/clip");
    if (states[i].contains("rate")) s.rate = Number(states[i]["rate"], sw + "/rate");
    if (states[i].contains("speedParameter"))
      s.speedParameter = Text(states[i]["speedParameter"], sw + "/speedParameter");
    l.states.push_back(std::move(s));
  }
  if (j.contains("default")) {
    l.defaultState = Text(j["default"], w + "/default");
    // An explicit empty default is accepted and means the same as leaving it out.
    if (!l.defaultState.empty() && !l.State(l.defaultState))
      Fail(w + "/default", "no state named '" + l.defaultState + "'");
  }
  if (j.contains("defaultFade")) l.defaultFade = Number(j["defaultFade"], w + "/defaultFade");
  if (j.contains("rules")) {
    for (size_t i = 0; i < j["rules"].size(); ++i) {
      const std::string rw = w + "/rules/" + std::to_string(i);
      const Json& rj = j["rules"][i];
      AnimRule r;
      r.state = Text(Need(rj, "state", rw), rw + "/state");
      if (!l.State(r.state)) Fail(rw + "/state", "no state named '" + r.state + "'");
      if (rj.contains("fade")) r.fade = Number(rj["fade"], rw + "/fade");
      // A rule without "when" has no conditions, so it holds whenever it is reached and hides the
      // rules after it.
      if (rj.contains("when"))
        for (size_t k = 0; k < rj["when"].size(); ++k)
          r.when.push_back(ParseCondition(rj["when"][k], rw + "/when/" + std::to_string(k)));
      l.rules.push_back(std::move(r));
    }
  }
  return l;
}

}  // namespace

// A looping clip maps its end back to 0, while a non-looping one holds its last moment.
float AnimClip::Wrap(float t) const {
  if (length <= 0) return 0;
  if (!loop) return std::clamp(t, 0.0f, length);
  // fmod keeps the sign of `t`, so negative times are shifted up: with length 1, -0.25 becomes
  // 0.75, and with length 2, 5 becomes 1.
  float w = std::fmod(t, length);
  return w < 0 ? w + length : w;
}

// Needs at least one key time, which ParseTrack guarantees for parsed tracks.
void SampleTrack(const AnimTrack& track, float t, Vector3& position, Quaternion& rotation) {
  const auto& ts = track.times;
  // The last key at or before t; before the first key the first one holds.
  size_t hi = static_cast<size_t>(std::upper_bound(ts.begin(), ts.end(), t) - ts.begin());
  // With times 0, 0.5, 1 and t = 0.25, hi is 1, giving keys 0 and 1 and f = 0.5. At t = 1, hi is 3
  // and both indices settle on the last key; before the first key both are 0.
  size_t a = hi == 0 ? 0 : hi - 1, b = std::min(hi, ts.size() - 1);
  float span = ts[b] - ts[a];
  // The span is zero when both indices name one key, so this test also prevents a division by
  // zero.
  float f = span > 1e-6f ? std::clamp((t - ts[a]) / span, 0.0f, 1.0f) : 0.0f;
  if (!track.rotations.empty()) rotation = Quaternion::Slerp(track.rotations[a], track.rotations[b], f);
  if (!track.positions.empty()) position = Vector3::Lerp(track.positions[a], track.positions[b], f);
}

const AnimStateDef* AnimLayerDef::State(const std::string& name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// Matches the layer's own index number, not its position in the vector, as numbers may have gaps.
const AnimLayerDef* AnimController::Layer(int index) const {
  for (auto& l : layers)
    if (l.index == index) return &l;
  return nullptr;
}

std::shared_ptr<const AnimController> ParseAnimController(const std::string& text, std::string& error) {
  // The false argument turns off exceptions, so bad syntax comes back as a discarded value.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return nullptr;
  }
  try {
    auto c = std::make_shared<AnimController>();
    if (!doc.is_object()) Fail("", "expected an object with \"clips\" and \"layers\"");
    const Json& clips = Need(doc, "clips", "");
    for (size_t i = 0; i < clips.size(); ++i) {
      const std::string w = "/clips/" + std::to_string(i);
      const Json& j = clips[i];
      AnimClip clip;
      clip.name = Text(Need(j, "name", w), w + "/name");
      clip.length = Number(Need(j, "length", w), w + "/length");
      if (clip.length <= 0) Fail(w + "/length", "a clip lasts more than 0 seconds");
      // A value that is not a boolean throws a Json exception, caught below, whose message lacks
      // the pointer Fail would give.
      if (j.contains("loop")) clip.loop = j["loop"].get<bool>();
      if (j.contains("speed")) clip.speed = Number(j["speed"], w + "/speed");
      const Json& tracks = Need(j, "tracks", w);
      for (size_t k = 0; k < tracks.size(); ++k)
        clip.tracks.push_back(ParseTrack(tracks[k], w + "/tracks/" + std::to_string(k)));
      c->clips.push_back(std::move(clip));
    }
    const Json& layers = Need(doc, "layers", "");
    for (size_t i = 0; i < layers.size(); ++i) {
      AnimLayerDef l = ParseLayer(*c, layers[i], "/layers/" + std::to_string(i));
      if (c->Layer(l.index))
        Fail("/layers/" + std::to_string(i) + "/index", "a second layer " + std::to_string(l.index));
      c->layers.push_back(std::move(l));
    }
    // Puts layers in blending order whatever their order in the file.
    std::sort(c->layers.begin(), c->layers.end(), [](auto& a, auto& b) { return a.index < b.index; });
    return c;
  } catch (const Bad& e) {
    // The text reads like "/clips/0/length: a clip lasts more than 0 seconds".
    error = e.what();
  } catch (const Json::exception& e) {
    error = e.what();
  }
  return nullptr;
}

}  // namespace wm
