// Scripts that would crash the reader or never end: each is a ScriptError naming where and why.

#include <gtest/gtest.h>

#include <string>

#include "app/script.h"
#include "app/script_json.h"

namespace wm {
namespace {

// Feeds hostile and boundary texts to ParseScript and checks both sides of its limits. ErrorOf
// turns a ScriptError into its message, and the table test searches that message for the expected
// place and reason. Nested builds the deep arrays and objects, both for refused scripts and for
// one that just fits.
std::string ErrorOf(const std::string& text) {
  try {
    ParseScript(text);
  } catch (const ScriptError& e) {
    return e.what();
  }
  return "";
}

std::string Nested(const std::string& open, size_t depth, const std::string& close) {
  std::string s;
  for (size_t i = 0; i < depth; ++i) s += open;
  s += "1";
  for (size_t i = 0; i < depth; ++i) s += close;
  return s;
}

TEST(ScriptInput, HostileTextsAreClearErrors) {
  const std::string deepArg = R"({"steps": [{"at": 0, "call": "A:B.C", "arg": )" + Nested("[", 300, "]") + "}]}";
  const std::string deepEvent = R"({"expect": [{"event": )" + Nested(R"({"a": )", 300, "}") + "}]}";
  // script is a std::string because one case holds a NUL byte and is built with an explicit length
  // of 20; a C string would end at byte 11.
  const struct {
    std::string script;
    const char* error;
  } cases[] = {
      {R"({"dt": 1e400})", "script is not JSON: number overflow parsing '1e400' (at byte 12, /dt)"},
      {R"({"steps": [{"at": -1e400, "click": "A"}]})", "number overflow parsing '-1e400' (at byte 24, /steps/0/at)"},
      {std::string("{\"dt\": 0.5}\0{\"x\": 1}", 20), "script is not JSON: a NUL byte at byte 11"},
      {deepArg, "/steps/0/arg/0/0/0/0"},
      {deepArg, "nested deeper than 256 levels"},
      {deepEvent, "/expect/0/event/a/a/a"},
      {std::string(50'000'000, '['), "/0/0: nested deeper than 256 levels"},  // no gigabytes on the way
      {R"({"dt": 1e-50})", "/dt: a frame is at least one microsecond"},
      {R"({"steps": [{"at": 1e300, "click": "A"}]})", "/steps/0/at: a script runs at most 86400 s (24 hours)"},
      {R"({"until": {"time": 1e300}})", "/until/time: a script runs at most 86400 s"},
      {R"({"dt": 0.000001, "until": {"time": 86400}})", "/dt: the run would take 864000002"},
      {R"({"dt": 0.000001, "until": "quit"})", "frames; at most 10000000"},
      {R"({"expect": [{"event": {"ev": "quit"}, "count": 5000000000}]})", "/expect/0/count: expected a whole number"},
  };
  for (const auto& c : cases) {
    const std::string error = ErrorOf(c.script);
    // Matching is by substring, so "864000002" need only be the leading digits of the frame count.
    // The print is cut to 80 characters because one script is 50 million brackets long.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.script.substr(0, 80) << "\n  gave: " << error;
  }
}

TEST(ScriptInput, TheLimitsLetRealScriptsThrough) {
  // The top object, the steps array and the step object take three levels, so the argument fills
  // the rest of the limit exactly. 10 s at one microsecond a frame is 10,000,000 frames, the most
  // allowed.
  const Script s = ParseScript(R"({"dt": 0.000001, "until": {"time": 10},
      "steps": [{"at": 0, "call": "A:B.C", "arg": )" +
                               Nested("[", kScriptNestingLimit - 3, "]") + "}]}");
  EXPECT_FLOAT_EQ(s.dt, 1e-6f);
  // Exactly 24 hours passes; at the default 1/60 s that is 5,184,000 frames.
  EXPECT_NO_THROW(ParseScript(R"({"until": {"time": 86400}})"));
}

}  // namespace
}  // namespace wm
