/*
 * Checks a recorded trace of JSON events against a list of expectations and returns one message
 * per failure. An expectation with an event counts the matching trace events, optionally placed
 * relative to an anchor event and inside a time window; the others compare the last result of a
 * named probe. Both go through JsonMatches, which hands rotation values to a comparison by angle.
 * Trace order matters, since before, after and last are decided by position in the event list.
 */
#include "app/expectations.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wm {

namespace {

// An explicit tolerance replaces the defaults entirely. Without one, the relative tolerance scales
// with the larger magnitude and the absolute floor takes over near zero, where a relative margin
// would vanish.
bool NumbersMatch(double a, double b, const MatchTolerance& tol) {
  const double diff = std::fabs(a - b);
  if (tol.absolute) return diff <= *tol.absolute;
  return diff <= std::max(kAbsoluteFloor, kRelativeTolerance * std::max(std::fabs(a), std::fabs(b)));
}

// Rotations in double: float's acos near 1 cannot resolve a hundredth of a degree.
struct Quat {
  double x, y, z, w;
};

// Quaternion product: the result applies b first, then a.
Quat Mul(const Quat& a, const Quat& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The engine's order: z first, then x, then y.
Quat FromEuler(double xDeg, double yDeg, double zDeg) {
  // Degrees to half-angle radians: 90 degrees becomes pi/4.
  const double h = M_PI / 360.0;
  const Quat qx{std::sin(xDeg * h), 0, 0, std::cos(xDeg * h)};
  const Quat qy{0, std::sin(yDeg * h), 0, std::cos(yDeg * h)};
  const Quat qz{0, 0, std::sin(zDeg * h), std::cos(zDeg * h)};
  return Mul(Mul(qy, qx), qz);
}

double AngleBetweenDegrees(const Quat& a, const Quat& b) {
  // The rotation from a to b is conj(a) * b; its angle is 2 atan2(|v|, |w|).
  const Quat d = Mul(Quat{-a.x, -a.y, -a.z, a.w}, b);
  // The absolute value of w makes q and -q, which are the same rotation, 0 degrees apart; the
  // result stays within 0 to 180.
  return 2 * std::atan2(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), std::fabs(d.w)) * 180.0 / M_PI;
}

bool IsEuler(const Json& j) {
  return j.is_array() && j.size() == 3 && std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); });
}

// Compares orientations, not components: [0, 370, 0] matches [0, 10, 0]. An explicit tolerance is
// read as degrees here. Anything but three numbers on both sides falls back to the plain
// comparison.
bool RotationsMatch(const Json& expected, const Json& actual, const MatchTolerance& tol) {
  if (!IsEuler(expected) || !IsEuler(actual)) return JsonMatches(expected, actual, tol);
  auto q = [](const Json& e) { return FromEuler(e[0].get<double>(), e[1].get<double>(), e[2].get<double>()); };
  return AngleBetweenDegrees(q(expected), q(actual)) <= tol.absolute.value_or(kRotationToleranceDegrees);
}

}  // namespace

// `expected` is a pattern for objects: its keys must be present and match, while extra keys in
// `actual` are ignored, so {} matches any object. Arrays need the same length and order. Numbers
// compare by value, so 1 matches 1.0, and the tolerance carries down into nested values.
bool JsonMatches(const Json& expected, const Json& actual, const MatchTolerance& tolerance) {
  if (expected.is_number() && actual.is_number())
    return NumbersMatch(expected.get<double>(), actual.get<double>(), tolerance);
  if (expected.is_object()) {
    if (!actual.is_object()) return false;
    for (auto& [key, value] : expected.items()) {
      auto it = actual.find(key);
      if (it == actual.end()) return false;
      const bool ok = IsRotationQuery(key) ? RotationsMatch(value, *it, tolerance) : JsonMatches(value, *it, tolerance);
      if (!ok) return false;
    }
    return true;
  }
  if (expected.is_array()) {
    if (!actual.is_array() || actual.size() != expected.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i)
      if (!JsonMatches(expected[i], actual[i], tolerance)) return false;
    return true;
  }
  return expected == actual;
}

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Trace clocks are rounded to microseconds; a window's ends are that generous.
constexpr double kClockSlack = 1.5e-6;

double Clock(const Json& e, bool gameClock) { return e.value(gameClock ? "gt" : "t", 0.0); }
uint64_t FrameOf(const Json& e) { return e.value("f", uint64_t{0}); }

std::string Seconds(double s) { return Json(std::round(s * 1e6) / 1e6).dump() + " s"; }

// Index of the anchor's event in the trace, or npos.
size_t FindAnchor(const Anchor& a, const std::vector<Json>& events) {
  // Takes the first hit, or the last one when `a.last` is set. Event anchors are matched with the
  // default tolerance, not the expectation's own.
  size_t found = std::string::npos;
  for (size_t i = 0; i < events.size(); ++i) {
    const Json& e = events[i];
    bool hit;
    if (a.event) {
      hit = JsonMatches(*a.event, e);
    } else {
      const std::string ev = e.value("ev", "");
      hit = (ev == "step" || ev == "probe") && e.value("step", -1) == a.step;
    }
    if (!hit) continue;
    found = i;
    if (!a.last) break;
  }
  return found;
}

// Returns an empty string when the expectation holds, else the full failure message.
std::string CheckEvent(const Expectation& x, const std::vector<Json>& events) {
  const MatchTolerance tol{x.tolerance};
  size_t anchorAt = std::string::npos;
  // Stays 0 without a relation, so the window then bounds the clock itself rather than an offset
  // from the anchor.
  double anchorClock = 0;
  if (x.relation != Relation::None) {
    anchorAt = FindAnchor(x.anchor, events);
    if (anchorAt == std::string::npos)
      return x.Describe() + ": its anchor (" + x.anchor.Describe() + ") is not in the trace";
    anchorClock = Clock(events[anchorAt], x.gameClock);
  }
  const Window w = x.within.value_or(Window{-kInfinity, kInfinity});
  int inPlace = 0;
  std::vector<std::string> elsewhere;  // where the matching events outside the place were
  for (size_t i = 0; i < events.size(); ++i) {
    const Json& e = events[i];
    // The anchor is never counted, even if it matches the expected event too.
    if (i == anchorAt || !JsonMatches(*x.event, e, tol)) continue;
    const double offset = Clock(e, x.gameClock) - anchorClock;
    bool ok = true;
    switch (x.relation) {
      case Relation::None:
      // Decided by trace position, so a later event in the same frame, with the same clock, still
      // counts as after.
      case Relation::After: ok = (x.relation == Relation::None || i > anchorAt); break;
      case Relation::SameFrame: ok = FrameOf(e) == FrameOf(events[anchorAt]); break;
      case Relation::Before: ok = i < anchorAt; break;
    }
    // With a window ending at 0.5, an offset of 0.500001 passes and 0.500002 does not.
    ok = ok && offset >= w.from - kClockSlack && offset <= w.to + kClockSlack;
    if (ok) {
      // Matches outside the place do not fail the check themselves; up to three are kept to show
      // in the message where they were.
      ++inPlace;
    } else if (elsewhere.size() < 3) {
      std::string where = "f " + std::to_string(FrameOf(e));
      if (x.relation == Relation::None) where += " at " + Seconds(offset);
      else where += (offset >= 0 ? " at +" : " at ") + Seconds(offset) + (i < anchorAt ? ", before it" : "");
      elsewhere.push_back(where);
    }
  }
  // A count must be met exactly, so a count of 0 asserts absence; without one, a single match is
  // enough. A missing anchor has already failed above, even for a count of 0.
  const bool ok = x.count ? inPlace == *x.count : inPlace > 0;
  if (ok) return "";
  std::string m = x.Describe() + ": " + std::to_string(inPlace) + " matching event" + (inPlace == 1 ? "" : "s") +
                  (x.relation != Relation::None || x.within ? " in place" : "") +
                  (x.count ? ", expected " + std::to_string(*x.count) : "");
  if (anchorAt != std::string::npos)
    m += "; the anchor is at f " + std::to_string(FrameOf(events[anchorAt])) + ", " +
         Seconds(Clock(events[anchorAt], x.gameClock));
  if (!elsewhere.empty()) {
    m += "; others at ";
    for (size_t i = 0; i < elsewhere.size(); ++i) m += (i ? "; " : "") + elsewhere[i];
  }
  return m;
}

}  // namespace

std::vector<std::string> CheckExpectations(const std::vector<Expectation>& expect, const std::vector<Json>& events) {
  std::vector<std::string> failed;
  for (const Expectation& x : expect) {
    if (x.event) {
      if (std::string m = CheckEvent(x, events); !m.empty()) failed.push_back(std::move(m));
      continue;
    }
    // Ends up at the result from the latest probe event that holds this query; earlier values are
    // not compared, even if they would match.
    const Json* last = nullptr;
    for (const Json& e : events) {
      if (e.value("ev", "") != "probe") continue;
      auto results = e.find("results");
      if (results == e.end()) continue;
      if (auto it = results->find(x.probe); it != results->end()) last = &*it;
    }
    const MatchTolerance tol{x.tolerance};
    if (!last) failed.push_back(x.Describe() + ": no step probed it");
    else if (!(IsRotationQuery(x.probe) ? RotationsMatch(x.equals, *last, tol) : JsonMatches(x.equals, *last, tol)))
      failed.push_back(x.Describe() + ": its last result was " + last->dump());
  }
  return failed;
}

}  // namespace wm
