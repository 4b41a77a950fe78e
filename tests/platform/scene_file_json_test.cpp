// The fast JSON reader must agree with the reference parser on every input:
// accept exactly what it accepts, with the same values, and decline the rest.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "platform/scene/scene_file_json.h"

namespace wm {
namespace {

// A canonical text of a parsed value: type tags, exact numbers, escaped strings.
std::string Dump(JsonView v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return v.boolean() ? "true" : "false";
  if (v.is_number_unsigned()) return "u" + std::to_string(v.uint64());
  if (v.is_number_integer()) return "i" + std::to_string(v.int64());
  if (v.is_number()) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "d%a", v.number());
    return buf;
  }
  if (v.is_string()) {
    std::string s = "\"";
    for (unsigned char c : v.str()) s += c < 0x20 || c >= 0x7F ? "\\x" + std::to_string(c) + ";" : std::string(1, c);
    return s + "\"";
  }
  std::string s = v.is_array() ? "[" : "{";
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) s += ",";
    if (v.is_array()) s += Dump(v[i]);
    else s += "\"" + std::string(v.key(i)) + "\":" + Dump(v.value(i));
  }
  return s + (v.is_array() ? "]" : "}");
}

// Whether a tree holds a double that overflowed or underflowed (or is zero, which
// an underflow reads as): the one valid input the fast reader may hand over.
bool HasOutOfRangeDouble(JsonView v) {
  if (v.is_number() && !v.is_number_integer()) return !std::isnormal(v.number());
  for (size_t i = 0; i < v.size(); ++i)
    if (HasOutOfRangeDouble(v.is_array() ? v[i] : v.value(i))) return true;
  return false;
}

// Parses with both readers; the fast one may decline only what the reference rejects,
// or a number beyond the range of a double.
void ExpectAgreement(const std::string& text) {
  JsonDoc fast, reference;
  std::string error;
  const bool fastOk = fast.ParseFast(text);
  const bool referenceOk = reference.ParseReference(text, error);
  if (fastOk) {
    ASSERT_TRUE(referenceOk) << "fast reader accepted what the reference rejects: " << error;
    EXPECT_EQ(Dump(fast.root()), Dump(reference.root()));
  } else if (referenceOk) {
    EXPECT_TRUE(HasOutOfRangeDouble(reference.root())) << "fast reader declined valid JSON";
  }
  // Whatever the route, Parse gives the reference's verdict.
  JsonDoc combined;
  std::string combinedError;
  EXPECT_EQ(combined.Parse(text, combinedError), referenceOk);
  EXPECT_EQ(combinedError, referenceOk ? "" : error);
  if (referenceOk) {
    EXPECT_EQ(Dump(combined.root()), Dump(reference.root()));
  }
}

TEST(SceneFileJsonTest, FastReaderAgreesWithReferenceOnEdgeCases) {
  const char* cases[] = {
      // values and nesting
      "{}",
      "[]",
      " \t\r\n{ } ",
      R"({"a": [1, -2, 3.5, true, false, null, "x", {}, []]})",
      "0",
      "\"top\"",
      R"({"a": 1, "a": 2})",
      R"([[[[[[[[[[1]]]]]]]]]])",
      // numbers: integer/unsigned/double boundaries, exponents, malformed forms
      "[9223372036854775807, 9223372036854775808, 18446744073709551615, 18446744073709551616]",
      "[-9223372036854775808, -9223372036854775809, -0, 0.0, -0.0, 1e2, 1E+2, 1e-2, 2.5e-308, 4.9e-324]",
      "[1e400]",
      "[-1e400]",
      "[1e-400]",
      "[01]",
      "[1.]",
      "[.5]",
      "[+1]",
      "[-]",
      "[1e]",
      "[1e+]",
      "[0x10]",
      "[1.5.2]",
      "[NaN]",
      "[Infinity]",
      "[- 1]",
      // strings: escapes, surrogates, control characters, UTF-8
      R"(["\" \\ \/ \b \f \n \r \t"])",
      R"(["\u0041\u00e9\u4e2d\ud83d\ude00\u0000"])",
      R"(["\ud83d"])",
      R"(["\ude00"])",
      R"(["\ud83dx"])",
      R"(["\ud83d\u0041"])",
      R"(["\u12G4"])",
      R"(["\u12"])",
      R"(["\x"])",
      "[\"tab\there\"]",
      "[\"nl\nhere\"]",
      "[\"del\x7f\"]",
      "[\"\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\"]",
      "[\"\xc0\xaf\"]",
      "[\"\xe0\x80\xaf\"]",
      "[\"\xed\xa0\x80\"]",
      "[\"\xf4\x90\x80\x80\"]",
      "[\"\xff\"]",
      "[\"\xc3\"]",
      "[\"\xe4\xb8\"]",
      "[\"\x80\"]",
      // structure errors
      "",
      " ",
      "{",
      "[",
      "}",
      "]",
      "[1,]",
      "[,1]",
      "{\"a\"}",
      "{\"a\":}",
      "{\"a\" 1}",
      "{a: 1}",
      "{\"a\":1,}",
      "[1 2]",
      "{}{}",
      "[] x",
      "tru",
      "nul",
      "falsey",
      "'a'",
      "[1]\x00",
      "\"unterminated",
      "{\"a\":1",
      "// c\n{}",
      // byte order mark
      "\xef\xbb\xbf{}",
      "\xef\xbb{}",
      "\xef{}",
      "{}\xef\xbb\xbf",
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    ExpectAgreement(c);
  }
}

// The reference parser takes a NUL for the end of the text (and would drop what follows),
// so a NUL anywhere is an error at its offset, inside a string or not.
TEST(SceneFileJsonTest, ANulByteIsAnErrorAtItsOffset) {
  const struct {
    std::string text;
    const char* error;
  } cases[] = {{std::string("[\"a\0b\"]", 7), "a NUL byte at byte 3"},
               {std::string("[1,\0 2]", 7), "a NUL byte at byte 3"},
               {std::string("{}\0{\"x\": 1}", 12), "a NUL byte at byte 2"}};
  for (const auto& c : cases) {
    JsonDoc doc;
    std::string error;
    EXPECT_FALSE(doc.Parse(c.text, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(SceneFileJsonTest, DeepNestingNeitherRecursesNorCrashes) {
  const size_t limit = JsonDoc::kNestingLimit;
  JsonDoc doc;
  ASSERT_TRUE(doc.ParseFast(std::string(limit, '[') + std::string(limit, ']')));
  EXPECT_EQ(doc.root().size(), 1u);
  std::string error;
  ASSERT_TRUE(doc.Parse(std::string(limit, '[') + std::string(limit, ']'), error)) << error;
  // One level more is an error at the pointer of the level that went too deep, found before
  // the rest of the text is read (ten million '[' cost no more than a few thousand).
  for (size_t extra : {size_t{1}, size_t{10'000'000}}) {
    EXPECT_FALSE(doc.Parse(std::string(limit + extra, '['), error));
    std::string pointer;
    for (size_t i = 0; i < limit; ++i) pointer += "/0";
    EXPECT_TRUE(error == "nested deeper than 4096 levels (" + pointer + ")") << error.substr(0, 80);
  }
  EXPECT_FALSE(doc.Parse(R"({"objects": [{"children": )" + std::string(limit, '[') + "]}]}", error));
  EXPECT_EQ(error.substr(0, 46), "nested deeper than 4096 levels (/objects/0/chi");
}

TEST(SceneFileJsonTest, ANumberBeyondADoubleIsReportedAtItsByteAndPointer) {
  JsonDoc doc;
  std::string error;
  EXPECT_FALSE(doc.Parse(R"({"objects": [{"name": "A", "transform": {"position": [0, 1e400, 0]}}]})", error));
  EXPECT_NE(error.find("number overflow parsing '1e400' (at byte 62, /objects/0/transform/position/1)"),
            std::string::npos)
      << error;
}

// Random edits of a scene-like text: insertions, deletions and replacements of bytes
// that matter to the grammar. Every variant must get the same verdict and value.
TEST(SceneFileJsonTest, FastReaderAgreesWithReferenceOnMutatedScenes) {
  const std::string base =
      R"({"assets": [{"type": "AudioClip", "name": "click\u00e9", "length": 0.25}],
          "objects": [{"name": "Pad \"1\"", "layer": 5, "active": false, "transform": {"position": [1, -2.5e1, 3]},
                       "components": [{"type": "Button", "fill": 1e-3, "arg": null, "big": 12345678901234567890}]}]})";
  const std::string alphabet = "{}[]:,\"\\u0123456789.eE+-tfnl \n\x01\xc3\xa9\xed\xf0 abx";
  std::mt19937 random(20261223);
  for (int round = 0; round < 3000; ++round) {
    std::string text = base;
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int e = 0; e < edits; ++e) {
      const size_t at = random() % (text.size() + 1);
      const char c = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
        case 1:
          if (at < text.size()) text.erase(at, 1);
          break;
        default:
          if (at < text.size()) text[at] = c;
      }
    }
    SCOPED_TRACE(text);
    ExpectAgreement(text);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace wm
