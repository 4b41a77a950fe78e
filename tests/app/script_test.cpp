// The script reader: what it accepts, and where it points for each kind of bad script.

#include <gtest/gtest.h>

#include <string>

#include "app/script.h"

namespace wm {
namespace {

std::string ErrorOf(const std::string& text) {
  try {
    ParseScript(text);
  } catch (const ScriptError& e) {
    return e.what();
  }
  return "";
}

TEST(ScriptParse, ReadsEveryPartOfAScript) {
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
  EXPECT_FALSE(s.untilQuit);
  ASSERT_EQ(s.steps.size(), 7u);
  // In time order; steps at the same time keep the script's order.
  EXPECT_EQ(s.steps[0].action, StepAction::Key);
  EXPECT_EQ(s.steps[0].edge, KeyEdge::Down);
  EXPECT_EQ(s.steps[1].action, StepAction::Hold);
  EXPECT_EQ(*s.steps[1].value, -0.5f);
  EXPECT_EQ(s.steps[2].action, StepAction::Call);
  EXPECT_EQ(*s.steps[2].arg, 3);
  EXPECT_EQ(s.steps[3].euler->y, 90);
  EXPECT_EQ(s.steps[4].within, 3);
  EXPECT_EQ(s.steps[6].index, 0);
  const auto& p = s.steps[6].probes;
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[1].path, "GM");
  EXPECT_EQ(p[1].type, "LevelManager");
  EXPECT_EQ(p[1].member, "ObjectiveName");
  EXPECT_EQ(p[2].path, "Player/Body");
  EXPECT_EQ(p[2].member, "Speed");
  EXPECT_EQ(p[3].layer, 1);
  EXPECT_EQ(p[4].type, "Canvas");
  EXPECT_EQ(s.expect[1].probe, "pref key");
}

TEST(ScriptParse, DefaultsAndTheEndOfARun) {
  const Script s = ParseScript(R"({"steps": [{"at": 3, "click": "Play"}]})");
  EXPECT_EQ(s.start, "Menu");
  EXPECT_FLOAT_EQ(s.dt, 1.0f / 60.0f);
  EXPECT_EQ(s.steps[0].edge, KeyEdge::Tap);
  EXPECT_EQ(s.untilTime, 4);  // a second after the last step
  EXPECT_TRUE(ParseScript(R"({"until": "quit"})").untilQuit);
}

TEST(ScriptParse, BadScriptsNameWhereAndWhy) {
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
      {R"({"steps": [{"at": 0, "click": "A", "key": "F"}]})", "/steps/0: one action per step: both \"click\" and \"key\""},
      {R"({"steps": [{"at": 0, "click": "A", "to": [1, 2, 3]}]})", "/steps/0/to: unknown key \"to\""},
      {R"({"steps": [{"at": 0, "click": ""}]})", "/steps/0/click: must not be empty"},
      {R"({"steps": [{"at": 0, "key": "F", "edge": "sideways"}]})", "/steps/0/edge: expected \"down\", \"up\" or \"tap\""},
      {R"({"steps": [{"at": 0, "hold": "Vertical", "value": 2}]})", "/steps/0/value: an axis value is between -1 and 1"},
      {R"({"steps": [{"at": 0, "move": "P"}]})", "/steps/0: missing \"to\" for move"},
      {R"({"steps": [{"at": 0, "walk": "P", "to": [1, 2]}]})", "/steps/0/to: expected [x, y, z]"},
      {R"({"steps": [{"at": 0, "call": "GameManager.onPause"}]})", "/steps/0/call: expected \"Path:Type.Operation\""},
      {R"({"steps": [{"at": 0, "damage": "Enemy"}]})", "/steps/0: missing \"amount\" for damage"},
      {R"({"steps": [{"at": 0, "probe": []}]})", "/steps/0/probe: expected a list of queries"},
      {R"({"steps": [{"at": 0, "probe": ["speed Car"]}]})", "/steps/0/probe/0: probe \"speed Car\": unknown probe \"speed\""},
      {R"({"steps": [{"at": 0, "probe": ["active"]}]})", "/steps/0/probe/0: probe \"active\": missing the object path"},
      {R"({"steps": [{"at": 0, "probe": ["scene Menu"]}]})", "/steps/0/probe/0: probe \"scene Menu\": takes nothing after"},
      {R"({"steps": [{"at": 0, "probe": ["field GM:LevelManager"]}]})", "expected \"field Path:Type.Field\""},
      {R"({"steps": [{"at": 0, "probe": ["enabled HUD"]}]})", "expected \"enabled Path:Type\""},
      {R"({"steps": [{"at": 0, "probe": ["state Player x"]}]})", "the layer is a whole number"},
      {R"({"steps": [{"at": 9, "click": "A"}], "until": {"time": 5}})", "/steps/0/at: comes after the end of the run"},
      {R"({"until": "forever"})", "/until: expected {\"time\": seconds} or \"quit\""},
      {R"({"expect": [{"event": {"ev": "quit"}, "probe": "scene"}]})", "/expect/0: expected either \"event\" or \"probe\""},
      {R"({"expect": [{"probe": "scene"}]})", "/expect/0: missing \"equals\""},
      {R"({"expect": [{"probe": "colour X", "equals": 1}]})", "/expect/0/probe: probe \"colour X\": unknown probe"},
      {R"({"expect": [{"event": {"ev": "quit"}, "count": -1}]})", "/expect/0/count: expected a whole number"},
  };
  for (const auto& c : cases) {
    const std::string error = ErrorOf(c.script);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.script << "\n  gave: " << error;
  }
}

}  // namespace
}  // namespace wm
