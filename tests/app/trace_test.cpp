// The trace writer and the checks on a finished trace.

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "app/expectations.h"
#include "app/script.h"
#include "app/trace.h"

namespace wm {
namespace {

// Checks how a Trace writes events and how CheckExpectations judges a finished list of them. Emit
// stamps an event from the clock, writes it as a line of JSON, keeps it and tells the observers.
// The last test needs no Trace: it hands parsed events straight to the checks, with expectations
// read by ParseScript.
TEST(TraceWriter, EachEventIsOneLineStampedFirstWithItsFieldsInOrder) {
  TraceClock clock{1.0f / 60.0f * 3, 0.05, 3};
  std::ostringstream out;
  // The clock is captured by reference and asked at each Emit, so changing clock.f below changes
  // the next stamp.
  Trace trace([&] { return clock; }, &out);
  trace.Emit("scene", {{"name", "Menu"}});
  clock.f = 4;
  // The byte \xff is not valid UTF-8. The check on this line stops just before it, leaving open
  // what is written in its place.
  trace.Emit("log", {{"level", "error"}, {"text", "line \"one\"\nline two \xff"}});
  trace.Emit("quit");
  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);
  // Float sums read as microseconds, not as 0.050000000745...
  EXPECT_EQ(line, R"({"t":0.05,"gt":0.05,"f":3,"ev":"scene","name":"Menu"})");
  std::getline(lines, line);
  // Newlines are escaped (one event, one line); bad UTF-8 does not end the run.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find(R"("level":"error","text":"line \"one\"\nline two )"), std::string::npos) << line;
  std::getline(lines, line);
  EXPECT_EQ(line, R"({"t":0.05,"gt":0.05,"f":4,"ev":"quit"})");
  // Three events gave three lines, so the escaped newline in the log text started no fourth.
  EXPECT_FALSE(std::getline(lines, line));
  ASSERT_EQ(trace.events().size(), 3u);
  EXPECT_EQ(trace.events()[0]["name"], "Menu");
}

TEST(TraceWriter, FloatsPrintAsTheShortestTextThatReadsBack) {
  // Widened to double, 0.001f would print as 0.0010000000474974513.
  EXPECT_EQ(FloatJson(0.001f).dump(), "0.001");
  EXPECT_EQ(FloatJson(1.0f).dump(), "1.0");
  EXPECT_EQ(FloatJson(1.0f / 3.0f).dump(), "0.33333334");
  // JSON has no way to write NaN, so null stands in for it.
  EXPECT_TRUE(FloatJson(std::numeric_limits<float>::quiet_NaN()).is_null());
}

TEST(TraceWriter, ObserversHearEventsThatAreNotKept) {
  // Neither a clock nor a stream is given, and Emit has to work without both.
  Trace trace(nullptr);
  trace.keep = false;
  int heard = 0;
  trace.AddObserver([&](const Json& e) { heard += e["ev"] == "scene" ? 1 : 0; });
  trace.Emit("scene", {{"name", "1"}});
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(trace.events().empty());
}

TEST(TraceExpectations, EventsMatchAsSubsetsAndProbesByTheirLastResult) {
  auto event = [](const char* text) { return Json::parse(text); };
  const std::vector<Json> events = {
      event(R"({"t":0,"gt":0,"f":0,"ev":"scene","name":"Menu"})"),
      event(R"({"t":1,"gt":1,"f":60,"ev":"ad","op":"show_interstitial","placement":3})"),
      event(R"({"t":1,"gt":1,"f":60,"ev":"probe","step":0,"results":{"pref key":1,"position P":[1.0000001,2,3]}})"),
      event(R"({"t":2,"gt":2,"f":120,"ev":"probe","step":1,"results":{"pref key":2}})"),
      event(R"({"t":2,"gt":2,"f":120,"ev":"share","action":"SEND","extras":{"a":"1","b":"2"}})"),
  };
  // Expectations 0 to 4 hold and 5 to 9 fail. Number 4 passes although the trace has 1.0000001 for
  // 1, so numbers compare with a small tolerance by default. "position P" was probed in step 0
  // alone, and that result still counts as its last.
  const Script s = ParseScript(R"({"expect": [
      {"event": {"ev": "scene"}},
      {"event": {"ev": "ad", "placement": 3}, "count": 1},
      {"event": {"ev": "share", "extras": {"b": "2"}}},
      {"probe": "pref key", "equals": 2},
      {"probe": "position P", "equals": [1, 2, 3]},
      {"event": {"ev": "ad", "placement": 0}},
      {"event": {"ev": "scene"}, "count": 0},
      {"probe": "pref key", "equals": 1},
      {"probe": "scene", "equals": "Menu"},
      {"event": {"ev": "probe", "results": {"position P": [1, 2]}}}]})");
  const std::vector<std::string> failed = CheckExpectations(s.expect, events);
  // Failures come in the order of the expectations, so failed[0] belongs to number 5. The ASSERT
  // guards the indexing below.
  ASSERT_EQ(failed.size(), 5u);
  EXPECT_NE(failed[0].find("expect 5: event {\"ev\":\"ad\",\"placement\":0}: 0 matching events"), std::string::npos)
      << failed[0];
  EXPECT_NE(failed[1].find("expect 6:"), std::string::npos);
  EXPECT_NE(failed[1].find("1 matching event, expected 0"), std::string::npos) << failed[1];
  // The value 1 was seen in step 0, but step 1 read 2 later and the last result decides.
  EXPECT_NE(failed[2].find("its last result was 2"), std::string::npos) << failed[2];
  // A scene event is in the trace, but no step probed "scene", and an event does not answer a
  // probe check.
  EXPECT_NE(failed[3].find("no step probed it"), std::string::npos) << failed[3];
  EXPECT_NE(failed[4].find("expect 9:"), std::string::npos);  // arrays match whole, not as prefixes
}

}  // namespace
}  // namespace wm
