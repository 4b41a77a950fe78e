// The script reader: what it accepts, and where it points for each kind of bad script.

#include <gtest/gtest.h>

#include <string>

#include "app/script.h"

namespace wm {
namespace {

// Pins down the script format from both sides: the values ParseScript stores for good scripts, and
// the message it throws for bad ones. The first tests read the Script back field by field,
// including its defaults and the time order of its steps. The last runs a table of small broken
// scripts through ErrorOf, which returns the ScriptError's text and lets other exceptions escape
// and fail the test. No game runs here, so object paths and scene names are just text.
std::string ErrorOf(const std::string& text) {
  try {
    ParseScript(text);
  } catch (const ScriptError& e) {
    return e.what();
  }
  return "";
}

TEST(ScriptParse, ReadsEveryPartOfAScript) {
  // The step at 2 s is written first on purpose, to show that the reader sorts by time. The ready
  // placements 0 and 4 are the two ends of the range allowed.
  const Script s = ParseScript(R"({
    "start": "levelselecion", "dt": 0.02, "seed": 7, "prefs": {"openlevel": 3, "vol": 0.5, "name": "x"},
    "ads": {"ready": [0, 4], "rewardedSeconds": 2}, "mobile": true, "watch": ["HUD/Pause", "HUD:Canvas"],
    "steps": [
      {"at": 2, "probe": ["timeScale", "field GM:LevelManager.ObjectiveName", "anim Player/Body Speed",
                          "state Player/Body 1", "enabled HUD/PopCanvas:Canvas", "pref key"]},
      {"at": 0.5, "key": "Escape", "edge": "down"},
      {"at": 0.5, "hold": "Vertical", "value": -0.5},
      {"at": 1, "call": "LevelSelect:levelmanager.setupLevel", "arg": 3},
      {"at": 1, "move": "Player", "to": [1, 2, 3], "euler": [0, 90, 0]},
      {"at": 1, "walk": "Player", "to": [4, 0, 4], "within": 3},
      {"at": 1.5, "damage": "Enemy", "amount": 25}],
    "until": {"time": 5},
    "expect": [{"event": {"ev": "scene", "name": "1"}, "count": 1}, {"probe": "pref key", "equals": 3}]})");
  EXPECT_EQ(s.start, "levelselecion");
  EXPECT_FLOAT_EQ(s.dt, 0.02f);
  EXPECT_EQ(s.seed, 7u);
  EXPECT_EQ(s.adsReady, (std::vector<int>{0, 4}));
  EXPECT_TRUE(s.mobile);
  EXPECT_EQ(s.untilTime, 5);
  // "until" gave a time, so the other way to end a run, waiting for quit, stays off.
  EXPECT_FALSE(s.untilQuit);
  // An ASSERT, because the lines below index into the list and would read past its end if steps
  // were missing.
  ASSERT_EQ(s.steps.size(), 7u);
  // In time order; steps at the same time keep the script's order.
  EXPECT_EQ(s.steps[0].action, StepAction::Key);
  EXPECT_EQ(s.steps[0].edge, KeyEdge::Down);
  EXPECT_EQ(s.steps[1].action, StepAction::Hold);
  // value, arg and euler are read through a dereference: they can be absent, and belong to some
  // actions only.
  EXPECT_EQ(*s.steps[1].value, -0.5f);
  EXPECT_EQ(s.steps[2].action, StepAction::Call);
  EXPECT_EQ(*s.steps[2].arg, 3);
  EXPECT_EQ(s.steps[3].euler->y, 90);
  // On a walk, "within" is a single number; in an "expect" entry the same key is a [from, to]
  // window.
  EXPECT_EQ(s.steps[4].within, 3);
  // index keeps the place in the script's own list. The probe was written first, so it has index 0
  // although sorting by time puts it seventh.
  EXPECT_EQ(s.steps[6].index, 0);
  // The queries stay in written order and are split into parts: "field
  // GM:LevelManager.ObjectiveName" becomes path GM, type LevelManager and member ObjectiveName.
  // For "anim" the member is the word after the path, and for "state" the number there is the
  // layer.
  const auto& p = s.steps[6].probes;
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[1].path, "GM");
  EXPECT_EQ(p[1].type, "LevelManager");
  EXPECT_EQ(p[1].member, "ObjectiveName");
  EXPECT_EQ(p[2].path, "Player/Body");
  EXPECT_EQ(p[2].member, "Speed");
  EXPECT_EQ(p[3].layer, 1);
  EXPECT_EQ(p[4].type, "Canvas");
  // An expectation keeps its query as text, unlike a step's probes, which are stored in parts.
  EXPECT_EQ(s.expect[1].probe, "pref key");
}

TEST(ScriptParse, ReadsRelationsTolerancesAndTheScriptsOwnSettings) {
  // The steps are again out of order: the click at 1 s is written first, the probe at 0 s second.
  // "note" takes a list of texts and leaves nothing that this test looks up.
  const Script s = ParseScript(R"({
    "name": "level 5 boarding", "note": ["free text", "for people"], "scenes": "../content",
    "settings": {"vehicle": {"enterExitVehicleKey": "F", "keepEnginesAlive": true, "controllerType": "Mobile"}},
    "steps": [{"at": 1, "click": "A"}, {"at": 0, "probe": ["rotation P", "forward P", "scale P", "localRotation P"]}],
    "expect": [
      {"event": {"ev": "cue"}, "after": {"step": 0}, "within": [0.5, 2], "clock": "gt", "count": 0},
      {"event": {"ev": "cue"}, "sameFrame": {"event": {"ev": "scene"}, "which": "last"}},
      {"event": {"ev": "cue"}, "before": {"event": {"ev": "quit"}}},
      {"event": {"ev": "cue"}, "within": [1, 3]},
      {"probe": "rotation P", "equals": [0, 90, 0], "tolerance": 0.5}]})");
  EXPECT_EQ(s.name, "level 5 boarding");
  // The path is kept as written; the reader does not resolve it against another directory.
  EXPECT_EQ(*s.scenes, "../content");
  EXPECT_EQ(*s.vehicle.enterExitVehicleKey, "F");
  EXPECT_EQ(*s.vehicle.controllerType, "Mobile");
  // After sorting, the probe at 0 s comes first, so steps[0] is the second step of the script.
  EXPECT_EQ(s.steps[0].probes[0].kind, ProbeKind::Rotation);
  EXPECT_EQ(s.steps[0].probes[3].kind, ProbeKind::LocalRotation);
  const auto& x = s.expect;
  EXPECT_EQ(x[0].relation, Relation::After);
  // The anchor keeps the number written in the script. There, step 0 is the click, which sorting
  // has moved to steps[1], so this number must not be used to index the sorted list.
  EXPECT_EQ(x[0].anchor.step, 0);
  // "clock": "gt" makes the window count game time, and Describe() says so in its text below.
  EXPECT_TRUE(x[0].gameClock);
  EXPECT_EQ(x[0].within->from, 0.5);
  // A count of 0 is a real demand, that no event matches, and must stay distinct from a count left
  // out.
  EXPECT_EQ(*x[0].count, 0);
  EXPECT_EQ(x[1].relation, Relation::SameFrame);
  // "which" picks the anchor when several events match; here it asks for the last one.
  EXPECT_TRUE(x[1].anchor.last);
  EXPECT_EQ(x[2].relation, Relation::Before);
  // A window is also allowed without an anchor, and the relation is then None.
  EXPECT_EQ(x[3].relation, Relation::None);
  EXPECT_EQ(x[3].within->to, 3);
  EXPECT_EQ(*x[4].tolerance, 0.5);
  // Describe() puts the relation, the anchor, the window and the clock into words, so each of them
  // must have been stored for this text to appear.
  EXPECT_NE(x[0].Describe().find("after step 0 within [0.5, 2] s of game time"), std::string::npos) << x[0].Describe();
}

TEST(ScriptParse, DefaultsAndTheEndOfARun) {
  // As short as a useful script gets: one step and nothing else, so the values below are the
  // reader's own.
  const Script s = ParseScript(R"({"steps": [{"at": 3, "click": "Play"}]})");
  EXPECT_EQ(s.start, "Menu");
  EXPECT_FLOAT_EQ(s.dt, 1.0f / 60.0f);
  // edge holds Tap even on a click, which has no "edge" in the script; Tap is the starting value.
  EXPECT_EQ(s.steps[0].edge, KeyEdge::Tap);
  EXPECT_EQ(s.untilTime, 4);  // a second after the last step
  // "until" takes either an object with a time or the word "quit".
  EXPECT_TRUE(ParseScript(R"({"until": "quit"})").untilQuit);
}

TEST(ScriptParse, BadScriptsNameWhereAndWhy) {
  // Each message leads with the path of the offending value, counting list items from 0, then
  // gives the reason. Where a key is missing, the path is that of the object that lacks it:
  // "/steps/0: missing "at"". The numbers sit just outside a limit: placement 5 where 4 is the
  // last, an axis value of 2 where 1 is the most, and 3000000000 above the 32-bit maximum of
  // 2147483647. With no steps in the script, even "after" step 0 is out of range.
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {R"({"steps": [)", "script is not JSON"},
      {R"([1, 2])", "script: expected an object at the top, found an array"},
      {R"({"strat": "Menu"})", "/strat: unknown key \"strat\""},
      {R"({"dt": 0})", "/dt: a frame is more than 0 and at most 1 second"},
      {R"({"prefs": {"k": true}})", "/prefs/k: expected an integer, a number or a string, found a bool"},
      {R"({"prefs": {"k": 3000000000}})", "/prefs/k: an integer pref is 32-bit"},
      {R"({"ads": {"ready": [5]}})", "/ads/ready/0: a placement is 0 to 4"},
      {R"({"steps": [{"click": "Play"}]})", "/steps/0: missing \"at\""},
      {R"({"steps": [{"at": -1, "click": "Play"}]})", "/steps/0/at: must not be negative"},
      {R"({"steps": [{"at": 0, "jump": "Play"}]})", "/steps/0/jump: unknown action \"jump\""},
      {R"({"steps": [{"at": 0}]})", "/steps/0: no action"},
      {R"({"steps": [{"at": 0, "click": "A", "key": "F"}]})",
       "/steps/0: one action per step: both \"click\" and \"key\""},
      {R"({"steps": [{"at": 0, "click": "A", "to": [1, 2, 3]}]})", "/steps/0/to: unknown key \"to\""},
      {R"({"steps": [{"at": 0, "click": ""}]})", "/steps/0/click: must not be empty"},
      {R"({"steps": [{"at": 0, "key": "F", "edge": "sideways"}]})",
       "/steps/0/edge: expected \"down\", \"up\" or \"tap\""},
      {R"({"steps": [{"at": 0, "hold": "Vertical", "value": 2}]})",
       "/steps/0/value: an axis value is between -1 and 1"},
      {R"({"steps": [{"at": 0, "move": "P"}]})", "/steps/0: missing \"to\" for move"},
      {R"({"steps": [{"at": 0, "walk": "P", "to": [1, 2]}]})", "/steps/0/to: expected [x, y, z]"},
      {R"({"steps": [{"at": 0, "call": "GameManager.onPause"}]})", "/steps/0/call: expected \"Path:Type.Operation\""},
      {R"({"steps": [{"at": 0, "damage": "Enemy"}]})", "/steps/0: missing \"amount\" for damage"},
      {R"({"steps": [{"at": 0, "probe": []}]})", "/steps/0/probe: expected a list of queries"},
      {R"({"steps": [{"at": 0, "probe": ["speed Car"]}]})",
       "/steps/0/probe/0: probe \"speed Car\": unknown probe \"speed\""},
      {R"({"steps": [{"at": 0, "probe": ["active"]}]})", "/steps/0/probe/0: probe \"active\": missing the object path"},
      {R"({"steps": [{"at": 0, "probe": ["scene Menu"]}]})",
       "/steps/0/probe/0: probe \"scene Menu\": takes nothing after"},
      {R"({"steps": [{"at": 0, "probe": ["field GM:LevelManager"]}]})", "expected \"field Path:Type.Field\""},
      {R"({"steps": [{"at": 0, "probe": ["enabled HUD"]}]})", "expected \"enabled Path:Type\""},
      {R"({"steps": [{"at": 0, "probe": ["state Player x"]}]})", "the layer is a whole number"},
      {R"({"steps": [{"at": 9, "click": "A"}], "until": {"time": 5}})", "/steps/0/at: comes after the end of the run"},
      {R"({"until": "forever"})", "/until: expected {\"time\": seconds} or \"quit\""},
      {R"({"expect": [{"event": {"ev": "quit"}, "probe": "scene"}]})",
       "/expect/0: expected either \"event\" or \"probe\""},
      {R"({"expect": [{"probe": "scene"}]})", "/expect/0: missing \"equals\""},
      {R"({"expect": [{"probe": "colour X", "equals": 1}]})", "/expect/0/probe: probe \"colour X\": unknown probe"},
      {R"({"expect": [{"event": {"ev": "quit"}, "count": -1}]})", "/expect/0/count: expected a whole number"},
      // Timing relations, tolerances and the other keys scripts grew.
      {R"({"expect": [{"event": {"ev": "quit"}, "after": {"step": 0}}]})",
       "/expect/0/after/step: expected the index of one of the script's 0 steps"},
      {R"({"expect": [{"event": {"ev": "quit"}, "after": {"ev": "scene"}}]})",
       "/expect/0/after: expected either \"event\" or \"step\""},
      {R"({"expect": [{"event": {"ev": "quit"}, "after": {"event": {"ev": "a"}}, "before": {"event": {"ev": "b"}}}]})",
       "/expect/0: one anchor per check: both \"after\" and \"before\""},
      {R"({"expect": [{"event": {"ev": "quit"}, "sameFrame": {"event": {}}}]})",
       "/expect/0/sameFrame/event: expected an object"},
      {R"({"expect": [{"event": {"ev": "quit"}, "before": {"event": {"ev": "a"}, "which": "middle"}}]})",
       "/expect/0/before/which: expected \"first\" or \"last\""},
      {R"({"expect": [{"event": {"ev": "quit"}, "within": [2, 1]}]})",
       "/expect/0/within: the window ends before it begins"},
      {R"({"expect": [{"event": {"ev": "quit"}, "within": 2}]})", "/expect/0/within: expected [from, to] in seconds"},
      {R"({"expect": [{"event": {"ev": "quit"}, "sameFrame": {"event": {"ev": "a"}}, "within": [0, 1]}]})",
       "/expect/0/within: a window needs \"after\" or no anchor"},
      {R"({"expect": [{"event": {"ev": "quit"}, "within": [0, 1], "clock": "wall"}]})",
       "/expect/0/clock: expected \"t\""},
      {R"({"expect": [{"event": {"ev": "quit"}, "clock": "gt"}]})",
       "/expect/0/clock: the clock measures a \"within\" window"},
      {R"({"expect": [{"probe": "scene", "equals": 1, "tolerance": -1}]})",
       "/expect/0/tolerance: must not be negative"},
      {R"({"expect": [{"probe": "scene", "equals": 1, "within": [0, 1]}]})", "/expect/0/within: unknown key"},
      {R"({"note": 3})", "/note: expected a text"},
      {R"({"scenes": ""})", "/scenes: must not be empty"},
      {R"({"settings": {"vehicle": {"enterExitVehicleKey": "Hyper"}}})",
       "/settings/vehicle/enterExitVehicleKey: unknown key \"Hyper\""},
      {R"({"settings": {"vehicle": {"controllerType": "Wheel"}}})",
       "/settings/vehicle/controllerType: expected \"Keyboard\""},
      {R"({"settings": {"audio": {}}})", "/settings/audio: unknown key"},
      {R"({"steps": [{"at": 0, "probe": ["rotation"]}]})", "probe \"rotation\": missing the object path"},
  };
  // Each script is parsed afresh, and EXPECT lets the loop go on, so one run reports every case
  // that fails.
  for (const auto& c : cases) {
    const std::string error = ErrorOf(c.script);
    // A substring is enough, so an entry may give just the part of the message that matters. A
    // script that parses without error has no such text and fails here as well.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.script << "\n  gave: " << error;
  }
}

}  // namespace
}  // namespace wm
