// Expectations on a finished trace: timing relations against an anchor, windows,
// and how numbers and rotations are compared.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/expectations.h"
#include "app/script.h"
#include "platform/core/math.h"

namespace wm {
namespace {

// Step 0 clicked the menu's play button in frame 30; the level-select screen came in the
// same frame, after the advert; two clicks sound later; the game is paused at 3 s.
std::vector<Json> Trace() {
  const char* lines[] = {
      R"({"t":0,"gt":0,"f":0,"ev":"scene","name":"Menu"})",
      R"({"t":0.5,"gt":0.5,"f":30,"ev":"step","step":0,"action":"click","target":"Canvas/Play"})",
      R"({"t":0.5,"gt":0.5,"f":30,"ev":"ad","op":"show_interstitial","placement":3})",
      R"({"t":0.5,"gt":0.5,"f":30,"ev":"scene","name":"levelselecion"})",
      R"({"t":1.0,"gt":1.0,"f":60,"ev":"cue","clip":"Click"})",
      R"({"t":2.0,"gt":2.0,"f":120,"ev":"cue","clip":"Click"})",
      R"({"t":3.0,"gt":3.0,"f":180,"ev":"timescale","value":0.001})",
      R"({"t":5.0,"gt":3.002,"f":300,"ev":"cue","clip":"Lose"})",
  };
  std::vector<Json> events;
  for (const char* l : lines) events.push_back(Json::parse(l));
  return events;
}

// The failure message of one expectation over Trace(), or "" when it holds.
std::string Check(const std::string& expectation) {
  const Script s = ParseScript(R"({"steps": [{"at": 0.5, "click": "Canvas/Play"}], "expect": [)" + expectation + "]}");
  const std::vector<std::string> failed = CheckExpectations(s.expect, Trace());
  return failed.empty() ? "" : failed[0];
}

struct Case {
  const char* expectation;
  bool holds;
};

void RunTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const std::string failure = Check(c.expectation);
    EXPECT_EQ(failure.empty(), c.holds) << c.expectation << "\n  gave: " << failure;
  }
}

TEST(ExpectAfter, EventsWithinAWindowAfterTheirAnchor) {
  RunTable({
      // In the step's own frame, after it in the trace: 0 s after.
      {R"({"event": {"ev": "ad"}, "after": {"step": 0}, "within": [0, 0]})", true},
      {R"({"event": {"ev": "cue", "clip": "Click"}, "after": {"step": 0}, "within": [0.4, 0.6]})", true},
      {R"({"event": {"ev": "cue", "clip": "Click"}, "after": {"step": 0}, "within": [0.6, 1.4]})", false},
      {R"({"event": {"ev": "cue", "clip": "Click"}, "after": {"step": 0}, "count": 2})", true},
      {R"({"event": {"ev": "cue"}, "after": {"step": 0}, "within": [1.4, 1.6], "count": 1})", true},
      {R"({"event": {"ev": "scene", "name": "Menu"}, "after": {"step": 0}})", false},
      // Game time: the pause stretches 2 s of real time into 0.002 s.
      {R"({"event": {"ev": "cue", "clip": "Lose"}, "after": {"event": {"ev": "timescale"}}, "within": [0, 0.01], "clock": "gt"})",
       true},
      {R"({"event": {"ev": "cue", "clip": "Lose"}, "after": {"event": {"ev": "timescale"}}, "within": [0, 0.01]})",
       false},
      // "No event matching X in window W": count 0.
      {R"({"event": {"ev": "cue", "clip": "Lose"}, "after": {"event": {"ev": "ad"}}, "within": [0, 4], "count": 0})",
       true},
      {R"({"event": {"ev": "cue", "clip": "Lose"}, "after": {"event": {"ev": "ad"}}, "within": [0, 5], "count": 0})",
       false},
      // The first or the last matching event anchors.
      {R"({"event": {"ev": "cue"}, "after": {"event": {"ev": "cue", "clip": "Click"}, "which": "last"}, "count": 1})",
       true},
      {R"({"event": {"ev": "cue"}, "after": {"event": {"ev": "cue", "clip": "Click"}}, "count": 1})", false},
  });
}

TEST(ExpectSameFrame, EventsOfTheAnchorsFrameBeforeOrAfterIt) {
  RunTable({
      {R"({"event": {"ev": "ad", "placement": 3}, "sameFrame": {"step": 0}})", true},
      {R"({"event": {"ev": "ad"}, "sameFrame": {"event": {"ev": "scene", "name": "levelselecion"}}})", true},
      {R"({"event": {"ev": "scene", "name": "Menu"}, "sameFrame": {"step": 0}})", false},
      {R"({"event": {"ev": "ad"}, "sameFrame": {"event": {"ev": "ad"}}})", false},  // the anchor is not its own match
      {R"({"event": {"ev": "scene"}, "sameFrame": {"step": 0}, "count": 1})", true},
  });
}

TEST(ExpectBefore, TraceOrderTellsEventsOfOneFrameApart) {
  RunTable({
      {R"({"event": {"ev": "ad"}, "before": {"event": {"ev": "scene", "name": "levelselecion"}}})", true},
      {R"({"event": {"ev": "scene", "name": "levelselecion"}, "before": {"event": {"ev": "ad"}}})", false},
      {R"({"event": {"ev": "cue"}, "before": {"event": {"ev": "timescale"}}, "count": 2})", true},
      {R"({"event": {"ev": "cue", "clip": "Lose"}, "before": {"event": {"ev": "timescale"}}})", false},
  });
}

TEST(ExpectWithin, AWindowWithoutAnAnchorCountsFromTheFirstFrame) {
  RunTable({
      {R"({"event": {"ev": "cue"}, "within": [0.9, 2.1], "count": 2})", true},
      {R"({"event": {"ev": "cue"}, "within": [2.5, 4.5], "count": 0})", true},
      {R"({"event": {"ev": "cue"}, "within": [2.5, 5], "count": 0})", false},
      {R"({"event": {"ev": "timescale"}, "within": [2.9, 3], "clock": "gt"})", true},
  });
}

TEST(ExpectRelations, FailuresSayWhereTheAnchorAndTheMatchesWere) {
  EXPECT_EQ(
      Check(R"({"event": {"ev": "cue"}, "after": {"event": {"ev": "quit"}}})"),
      R"(expect 0: event {"ev":"cue"} after the first event {"ev":"quit"}: its anchor (the first event {"ev":"quit"}) is not in the trace)");
  const std::string late =
      Check(R"({"event": {"ev": "cue", "clip": "Click"}, "after": {"step": 0}, "within": [0, 0.2]})");
  EXPECT_NE(
      late.find("0 matching events in place; the anchor is at f 30, 0.5 s; others at f 60 at +0.5 s; f 120 at +1.5 s"),
      std::string::npos)
      << late;
  const std::string order = Check(R"({"event": {"ev": "scene"}, "after": {"step": 0}, "count": 2})");
  EXPECT_NE(order.find("f 0 at -0.5 s, before it"), std::string::npos) << order;
}

TEST(MatchNumbers, RelativeByDefaultAndTellingSmallNumbersFromZero) {
  const struct {
    double expected, actual;
    std::optional<double> tolerance;
    bool match;
  } cases[] = {
      {0, 0.00001, {}, false},  // the failure popup's time scale is not 0
      {0.00001, 0.00001, {}, true}, {0.00001, 0.0000100000001, {}, true},
      {0.001, 0.00101, {}, false},  {300, 300.0001, {}, true},  // a float's last digits on a 300 s countdown
      {300, 300.001, {}, false},    {0, 1e-8, {}, true},        // float noise around 0
      {1, 1.005, 0.01, true},                                   // an expectation's own tolerance is absolute
      {1, 1.02, 0.01, false},       {1, 1.0000001, 0.0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JsonMatches(c.expected, c.actual, MatchTolerance{c.tolerance}), c.match)
        << c.expected << " vs " << c.actual << " tolerance " << c.tolerance.value_or(-1);
}

TEST(MatchNumbers, RotationsCompareAsOrientationsInDegrees) {
  const struct {
    const char* expected;
    const char* actual;
    std::optional<double> tolerance;
    bool match;
  } cases[] = {
      {"[0, 359.995, 0]", "[0, -0.005, 0]", {}, true},  // the same heading written two ways
      {"[90, 0, 0]", "[90, 45, 45]", {}, true},         // looking straight down, yaw and roll are one turn
      {"[0, 90, 0]", "[0, 90.5, 0]", {}, false},
      {"[0, 90, 0]", "[0, 90.5, 0]", 1.0, true},
      {"[0, 90, 0]", "null", {}, false},
  };
  for (const auto& c : cases) {
    const Json expected = {{"rotation Player", Json::parse(c.expected)}};
    const Json actual = {{"rotation Player", Json::parse(c.actual)}};
    EXPECT_EQ(JsonMatches(expected, actual, MatchTolerance{c.tolerance}), c.match) << c.expected << " vs " << c.actual;
  }
  // The engine's own Euler order agrees that these two are one orientation.
  EXPECT_LT(Quaternion::Angle(Quaternion::Euler(90, 0, 0), Quaternion::Euler(90, 45, 45)), 0.1f);
  // A probe check on a rotation query compares the same way.
  const Script s = ParseScript(R"({"steps": [{"at": 0, "probe": ["rotation P"]}],
    "expect": [{"probe": "rotation P", "equals": [0, -90, 0]}, {"probe": "rotation P", "equals": [0, 90, 0]}]})");
  const std::vector<Json> events = {
      Json::parse(R"({"t":0,"gt":0,"f":0,"ev":"probe","step":0,"results":{"rotation P":[0,270,0]}})")};
  const std::vector<std::string> failed = CheckExpectations(s.expect, events);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find("expect 1:"), std::string::npos) << failed[0];
}

}  // namespace
}  // namespace wm
