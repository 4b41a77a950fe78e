// Scene files and content folders that once crashed or misled the reader: each is now an
// error naming the file, the JSON pointer (or byte) and the reason.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scene/content_folder.h"
#include "platform/scene/scene_file_check.h"

namespace wm {
namespace {

namespace fs = std::filesystem;

// Expects the check to refuse the text, which it shows by returning null, and hands back the
// errors. A failure prints just the first 80 characters, since Chain makes very long texts.
std::vector<std::string> ErrorsOf(const std::string& json) {
  std::vector<std::string> errors;
  EXPECT_EQ(CheckSceneFile(json, "t.json", FileRole::Scene, CheckContext{}, errors), nullptr) << json.substr(0, 80);
  return errors;
}

// Roots at level 1, each object one child deeper.
std::string Chain(size_t depth) {
  // Chain(1) gives {"objects": [{"name": "o", "children": []}]}. Each object adds two JSON levels,
  // itself and its children array, to the two of the outer text.
  std::string s = R"({"objects": [)";
  for (size_t i = 0; i < depth; ++i) s += R"({"name": "o", "children": [)";
  for (size_t i = 0; i < depth; ++i) s += "]}";
  return s + "]}";
}

TEST(ContentInput, BadValuesAreErrorsAtTheirPointer) {
  // 1e39 fits a double but not a float, so the scene check finds it and names the object; 1e400
  // overflows a double too, so the JSON parser stops first. The NUL case passes its length of 25,
  // because without it the string would end at the NUL and lose the trailing text.
  const struct {
    std::string json;
    std::string error;
  } cases[] = {
      {R"({"objects": [{"name": "A", "transform": {"position": [0, 1e39, 0]}}]})",
       "t.json:/objects/0/transform/position/1: A: number out of range for float"},
      {R"({"objects": [{"name": "A", "transform": {"scale": [1, 1, -1e300]}}]})",
       "t.json:/objects/0/transform/scale/2: A: number out of range for float"},
      {R"({"objects": [{"name": "A", "transform": {"euler": [1e400, 0, 0]}}]})",
       "t.json: invalid JSON: number overflow parsing '1e400' (at byte 56, /objects/0/transform/euler/0)"},
      {std::string("{\"objects\": []}\0 trailing", 25), "t.json: invalid JSON: a NUL byte at byte 15"},
  };
  // The whole list is compared, so a second error following from the first would fail too.
  for (const auto& c : cases) EXPECT_EQ(ErrorsOf(c.json), std::vector<std::string>{c.error});
}

TEST(ContentInput, AnObjectTreeDeeperThanTheLimitIsAnError) {
  std::vector<std::string> errors;
  // The limit itself is still accepted; one level more is the first refusal.
  EXPECT_NE(CheckSceneFile(Chain(kObjectDepthLimit), "t.json", FileRole::Scene, CheckContext{}, errors), nullptr);
  EXPECT_TRUE(errors.empty());
  errors = ErrorsOf(Chain(kObjectDepthLimit + 1));
  ASSERT_EQ(errors.size(), 1u);
  // The pointer to the deepest object is thousands of characters long, so just its end is
  // compared, and the object path is shortened in the middle.
  EXPECT_TRUE(errors[0].ends_with("/children/0: o/o/o/o/…/o/o/o/o: objects nest deeper than 1000 levels"))
      << errors[0].substr(errors[0].size() - 80);
  // Far deeper (about 12,000 levels once overflowed the stack): the JSON reader stops first.
  errors = ErrorsOf(Chain(12000));
  ASSERT_EQ(errors.size(), 1u);
  // 12000 objects make 24002 JSON levels, past the reader's 4096. The 1001 objects above make
  // 2004, which the reader lets through to the object limit.
  EXPECT_NE(errors[0].find("nested deeper than 4096 levels"), std::string::npos);
}

TEST(ContentInput, AFileThatIsALinkLoopIsReportedByName) {
  // The process id keeps parallel runs apart; clearing the folder first removes what an aborted
  // run with the same id may have left.
  const fs::path root = fs::temp_directory_path() / ("waymark-content-input-" + std::to_string(getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "templates");
  std::ofstream(root / "scenes" / "Menu.json") << R"({"objects": [{"name": "M"}]})";
  // The relative target is resolved inside scenes, so the link points at itself. Both folders
  // exist and Menu.json is well formed, which leaves the link as the one thing to report.
  fs::create_symlink("Loop.json", root / "scenes" / "Loop.json");
  const std::string dir = root.generic_string();
  const auto errors = CheckContent(root);
  EXPECT_EQ(errors,
            (std::vector<std::string>{dir + "/scenes/Loop.json: cannot be read: Too many levels of symbolic links"}));
  fs::remove_all(root);
}

}  // namespace
}  // namespace wm
