// Scripts run on the bundled campaign: what probes read while the game runs, how
// calls name their arguments, which frame each step's event carries, and the
// vehicle settings a script sets.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/content_dir.h"
#include "app/runner.h"
#include "app/script.h"
#include "game/register_game.h"

namespace wm {
namespace {

// Runs JSON scripts through the real runner on the bundled content and checks the trace they
// leave. RunText parses and runs a script with the trace sent to a string, then reads that text
// back into one Json per line. Ran keeps those events with the run's outcome, and the tests look
// them up by the step's index in the script. Checks written in a script's "expect" show up in the
// exit code, while the C++ assertions look at the recorded values themselves.
struct Ran {
  RunOutcome outcome;
  std::vector<Json> events;
  // Joined into one text so that a failed assertion can print it and a test can search it whole.
  std::string Messages() const {
    std::string all;
    for (const std::string& m : outcome.messages) all += m + "\n";
    return all;
  }
  // The results (or errors) of the probe step `step`.
  Json Probe(int step, const char* member = "results") const {
    // The first match wins. The defaults "" and -1 let events without these fields be passed over,
    // and a probe event that lacks the member gives null.
    for (const Json& e : events)
      if (e.value("ev", "") == "probe" && e.value("step", -1) == step) return e.value(member, Json());
    return nullptr;
  }
  // Returns the whole event, not one member, because the tests compare its frame "f" and its times
  // "t" and "gt".
  Json Step(int step) const {
    for (const Json& e : events)
      if (e.value("ev", "") == "step" && e.value("step", -1) == step) return e;
    return nullptr;
  }
};

Ran RunText(const std::string& script) {
  // Each RunText call registers the types again, and one test calls it several times, so
  // registration has to bear repetition.
  RegisterAllTypes();
  std::ostringstream trace;
  RunOptions options;
  options.scenes = BundledContentDir();
  // The stream is a local that the runner writes through a pointer; it is read only after
  // RunScript has returned.
  options.traceOut = &trace;
  Ran ran{RunScript(ParseScript(script), options), {}};
  std::istringstream lines(trace.str());
  // Depends on the trace holding one complete JSON event per line; a line that does not parse
  // throws and fails the test.
  for (std::string line; std::getline(lines, line);) ran.events.push_back(Json::parse(line));
  return ran;
}

TEST(ScriptRun, ProbesReadTheLevelManagersRunTimeFields) {
  // Results are keyed by the full query text, so the same prefix builds the queries in the script
  // and the lookups below.
  const std::string lm = "field Level1/LevelManager:LevelManager.";
  // The timer waits for the StartOK click at 11.1 s: UseTimer is false before that step and turns
  // true in its frame. The second probe comes one second later, so 60 has run down to 59, give or
  // take 0.05 for whole frames.
  const Ran ran = RunText(R"({"start": "1", "prefs": {"key": 1},
    "watch": ["Level1/LevelManager:LevelManager.UseTimer"],
    "steps": [
      {"at": 0.5, "probe": [")" +
                          lm + "LevelName\", \"" + lm + "LevelNumber\", \"" + lm + "ObjectiveCount\", \"" + lm +
                          "CurrentObjectiveCount\", \"" + lm + "ObjectiveCompleted\", \"" + lm + "ObjectiveName\", \"" +
                          lm + "ObjectiveTimer\", \"" + lm + "UseTimer\", \"" + lm + "PlayerCurrentState\", \"" + lm +
                          R"(minute", "field Level1/GameManager:HUD_PopupManager.fader"]},
      {"at": 11.1, "click": "Level1/UI/PopCanvas/StartOK"},
      {"at": 12.1, "probe": [")" +
                          lm + R"(ObjectiveTimer"]}],
    "expect": [
      {"event": {"ev": "watch", "what": "field", "value": false}, "before": {"step": 1}},
      {"event": {"ev": "watch", "what": "field", "value": true}, "sameFrame": {"step": 1}},
      {"probe": ")" + lm + R"(ObjectiveTimer", "equals": 59, "tolerance": 0.05}]})");
  // Zero also means that the three checks in the script's "expect" held, so the later timer value
  // needs no assertion here.
  EXPECT_EQ(ran.outcome.exitCode, 0) << ran.Messages();
  // The probe at 0.5 s, before the click, so the timer still reads its full 60.
  const Json at = ran.Probe(0);
  EXPECT_EQ(at[lm + "LevelName"], "1");
  EXPECT_EQ(at[lm + "LevelNumber"], 1);
  EXPECT_EQ(at[lm + "ObjectiveCount"], 4);
  EXPECT_EQ(at[lm + "CurrentObjectiveCount"], 1);  // one past the current objective
  EXPECT_EQ(at[lm + "ObjectiveCompleted"], 0);
  EXPECT_EQ(at[lm + "ObjectiveName"], "MeetVendor");
  EXPECT_EQ(at[lm + "ObjectiveTimer"], 60);
  EXPECT_EQ(at[lm + "UseTimer"], false);
  EXPECT_EQ(at[lm + "PlayerCurrentState"], "onFoot");
  EXPECT_EQ(at[lm + "minute"], 1);
  // This field refers to a component, and the probe gives it as text, an object and a type joined
  // by a colon.
  EXPECT_EQ(at["field Level1/GameManager:HUD_PopupManager.fader"], "ScreenFader:ColorScreenFader");
}

TEST(ScriptRun, AProbeOfWhatIsNotThereRecordsNullAndTheRunGoesOn) {
  // Six queries fail in different ways: a missing object, a missing component, an unknown field or
  // an unknown type. "scene" in the same step must still answer, and the click 0.1 s later must
  // still change the scene.
  const Ran ran = RunText(R"({"steps": [
      {"at": 0.1, "probe": ["active Menu/Nope", "enabled Menu/Canvas:Animator", "field Menu/Canvas/Play:Button.colour",
                            "text Menu/Canvas/Play:Nope", "rotation Nowhere", "field Menu/Canvas:NoSuchType.x", "scene"]},
      {"at": 0.2, "click": "Menu/Canvas/Play"}],
    "expect": [{"probe": "active Menu/Nope", "equals": null}, {"event": {"ev": "scene", "name": "levelselecion"}}]})");
  EXPECT_EQ(ran.outcome.exitCode, 0) << ran.Messages();
  // One probe event carries both members: "results" has null for a failed query, and "errors" says
  // why.
  const Json results = ran.Probe(0), errors = ran.Probe(0, "errors");
  for (const char* q : {"active Menu/Nope", "enabled Menu/Canvas:Animator", "field Menu/Canvas/Play:Button.colour",
                        "text Menu/Canvas/Play:Nope", "rotation Nowhere", "field Menu/Canvas:NoSuchType.x"}) {
    EXPECT_TRUE(results[q].is_null()) << q;
    EXPECT_TRUE(errors[q].is_string()) << q;
  }
  EXPECT_EQ(errors["active Menu/Nope"], "no object at \"Menu/Nope\" in scene \"Menu\"");
  EXPECT_EQ(errors["field Menu/Canvas/Play:Button.colour"], "Button has no field \"colour\"");
  EXPECT_EQ(results["scene"], "Menu");
  // A query that succeeds gets no entry in "errors", so the presence of a key there marks a
  // failure.
  EXPECT_FALSE(errors.contains("scene"));
}

TEST(ScriptRun, CallsNameEnumMembersAndPassSeveralArgumentsAsAnArray) {
  const std::string lm = "Level1/LevelManager:LevelManager";
  // A lone value is passed as one argument, while an array is spread over the parameters: ["Find
  // the vendor", 2] gives a text and a time. The message is shown at 0.5 s for 2 s, so it is still
  // up at 0.6 and gone by 3.
  const Ran ran = RunText(R"({"start": "1", "prefs": {"key": 1}, "steps": [
      {"at": 0.5, "call": ")" +
                          lm + R"(.SetPlayerState", "arg": "onRide"},
      {"at": 0.5, "call": "Level1/GameManager:HUD_PopupManager.ShowMessage", "arg": ["Find the vendor", 2]},
      {"at": 0.6, "probe": ["field )" +
                          lm + R"(.PlayerCurrentState", "text Level1/UI/HUD/SpecialMessage",
                            "active Level1/UI/HUD/SpecialMessage"]},
      {"at": 3, "probe": ["active Level1/UI/HUD/SpecialMessage"]}]})");
  EXPECT_EQ(ran.outcome.exitCode, 0) << ran.Messages();
  EXPECT_EQ(ran.Probe(2)["field " + lm + ".PlayerCurrentState"], "onRide");
  EXPECT_EQ(ran.Probe(2)["text Level1/UI/HUD/SpecialMessage"], "Find the vendor");
  EXPECT_EQ(ran.Probe(2)["active Level1/UI/HUD/SpecialMessage"], true);
  EXPECT_EQ(ran.Probe(3)["active Level1/UI/HUD/SpecialMessage"], false);  // hidden 2 s later

  // The loop adds "Level1/LevelManager:" in front of each call. The cases are a name outside the
  // enum, an array with too many values and an operation that does not exist.
  const struct {
    const char* call;
    const char* arg;
    const char* error;
  } bad[] = {
      {"LevelManager.SetPlayerState", R"("flying")", "\"flying\" is not a member of PlayerState (onFoot, onRide)"},
      {"LevelManager.SetPlayerState", "[1, 2]", "LevelManager.SetPlayerState takes 1 argument, not 2"},
      {"LevelManager.Explode", "1", "LevelManager has no operation \"Explode\""},
  };
  for (const auto& b : bad) {
    const Ran r = RunText(
        std::string(R"({"start": "1", "prefs": {"key": 1}, "steps": [{"at": 0.1, "call": "Level1/LevelManager:)") +
        b.call + R"(", "arg": )" + b.arg + "}]}");
    // Unlike a probe that finds nothing, which leaves the exit code at 0, a call that cannot be
    // made gives 2.
    EXPECT_EQ(r.outcome.exitCode, 2) << b.call;
    EXPECT_NE(r.Messages().find(b.error), std::string::npos) << r.Messages();
  }
}

TEST(ScriptRun, EachStepsEventCarriesTheFrameWhereItTakesEffect) {
  // The five steps come due at the same moment, so differences between their events come from the
  // kind of action. The closing probe marks the frame and the times that the others are measured
  // against.
  const Ran ran = RunText(R"({"start": "1", "prefs": {"key": 1}, "steps": [
      {"at": 0.5, "call": "Level1/LevelManager:LevelManager.ResumeCheckPoint"},
      {"at": 0.5, "click": "Level1/UI/PopCanvas/StartOK"},
      {"at": 0.5, "key": "Escape"},
      {"at": 0.5, "move": "Level1/Player", "to": [0, 0, 0]},
      {"at": 0.5, "probe": ["scene"]}]})");
  EXPECT_EQ(ran.outcome.exitCode, 0) << ran.Messages();
  // Probe() returns one member and Step() looks for "step" events, so the whole probe event is
  // searched for here.
  const Json probe = [&] {
    for (const Json& e : ran.events)
      if (e.value("ev", "") == "probe") return e;
    return Json();
  }();
  const uint64_t between = probe["f"];   // the frame just run when the steps came due
  EXPECT_EQ(ran.Step(0)["f"], between);  // a call runs between frames
  EXPECT_EQ(ran.Step(0)["action"], "call");
  EXPECT_EQ(ran.Step(1)["f"], between + 1);  // a click lands in the next frame's UI phase
  EXPECT_EQ(ran.Step(2)["f"], between + 1);  // a key goes down in the next frame
  EXPECT_GT(ran.Step(2)["t"].get<double>(), probe["t"].get<double>());
  // A move acts at the next physics step: its frame, and that step's game time.
  const Json move = ran.Step(3);
  EXPECT_GT(move["f"].get<uint64_t>(), between);
  // A physics step is 0.02 s and a default frame about 0.0167 s, so the next physics step is at
  // most two frames away.
  EXPECT_LE(move["f"].get<uint64_t>(), between + 2);
  // Game time at a physics step is a multiple of 0.02: a "gt" of 0.52 gives 26. The tolerance
  // below absorbs the rounding of the recorded time.
  const double steps = move["gt"].get<double>() / 0.02;
  EXPECT_NEAR(steps, std::round(steps), 1e-3) << move.dump();
  EXPECT_GT(move["gt"].get<double>(), probe["gt"].get<double>());
}

TEST(ScriptRun, AScriptsVehicleSettingsGoOnTopOfTheScenes) {
  const std::string car = "field Level5/Car:Vexa_EnterExitCar.VexaSettingsInstance";
  const std::string rider = "field Level5/Player:Vexa_EnterExitPlayer.VexaSettingsInstance";
  // The pref "key" is 5 here, where the other tests use 1, and the probed objects are under Level5
  // to match.
  const Ran ran = RunText(R"({"start": "1", "prefs": {"key": 5},
    "settings": {"vehicle": {"enterExitVehicleKey": "F", "keepEnginesAlive": true}},
    "steps": [{"at": 0.5, "probe": [")" +
                          car + "\", \"" + rider + R"("]}]})");
  EXPECT_EQ(ran.outcome.exitCode, 0) << ran.Messages();
  // The script sets two of these values; controllerType is not in it, so "Keyboard" must survive
  // the merge. The comparison is of whole objects, so an added or lost member fails too.
  const Json want =
      Json::parse(R"({"enterExitVehicleKey": "F", "keepEnginesAlive": true, "controllerType": "Keyboard"})");
  EXPECT_EQ(ran.Probe(0)[car], want);
  // Car and player each have a settings field of their own, and the script's values must reach
  // both.
  EXPECT_EQ(ran.Probe(0)[rider], want);
}

}  // namespace
}  // namespace wm
