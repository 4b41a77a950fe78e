// The bundled campaign's scene contract, read from its files: the gameplay scene's
// level roots, the chooser that wakes them and the level-select buttons agree on
// the levels and their order, and every level is a complete shell.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "app/content_dir.h"
#include "platform/scene/content_folder.h"

namespace wm {
namespace {

using Json = nlohmann::json;

// Checks the campaign's scene files as plain JSON, without starting an engine. A scene is parsed
// whole, then components are looked up by type and object trees are flattened into path and object
// pairs that the tests count and compare. Those lookups return pointers into the parsed document,
// so the Json returned here has to be kept in a variable for as long as they are used.
Json ReadScene(const std::string& name) {
  std::string text;
  const auto path = BundledContentDir() / "scenes" / (name + ".json");
  EXPECT_TRUE(ReadTextFile(path, text)) << path;
  return Json::parse(text);
}

// Gives the first component of that type, or null when the object has none, so the result also
// serves as a yes-or-no test.
const Json* Component(const Json& object, const std::string& type) {
  if (!object.contains("components")) return nullptr;
  for (const Json& c : object["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

// Every object below `o` (itself included), depth first, with its path.
void Walk(const Json& o, const std::string& path, std::vector<std::pair<std::string, const Json*>>& out) {
  out.emplace_back(path, &o);
  if (!o.contains("children")) return;
  for (const Json& ch : o["children"]) Walk(ch, path + "/" + ch["name"].get<std::string>(), out);
}

TEST(CampaignLayoutTest, LevelRootsChooserAndLevelButtonsAgree) {
  const Json gameplay = ReadScene("1");
  const Json& roots = gameplay["objects"];
  const Json* chooser = Component(roots[0], "lvl");
  ASSERT_NE(chooser, nullptr) << "the level chooser comes first, so it wakes the level before anything starts";

  std::vector<std::string> levels;
  for (const Json& r : roots)
    if (r["name"] != roots[0]["name"]) {
      // Collected in file order, because the comparison with the chooser's list below checks order
      // as well as names.
      levels.push_back(r["name"]);
      EXPECT_FALSE(r.value("active", true)) << r["name"] << " must be stored inactive";
    }
  EXPECT_GE(levels.size(), 8u);
  EXPECT_EQ((*chooser)["lvls"].get<std::vector<std::string>>(), levels);

  const Json select = ReadScene("levelselecion");
  std::vector<std::pair<std::string, const Json*>> all;
  // Only the first root is searched, so the level-select screen has to sit beneath it.
  Walk(select["objects"][0], select["objects"][0]["name"], all);
  const Json* screen = nullptr;
  std::map<std::string, const Json*> byPath;
  for (auto& [path, o] : all) {
    byPath[path] = o;
    if (const Json* c = Component(*o, "levelmanager")) screen = c;
  }
  ASSERT_NE(screen, nullptr);
  // The container is stored as a path, which is why the objects were indexed by path. An unknown
  // path makes at() throw, and the test fails.
  const Json& grid = *byPath.at((*screen)["container"]);
  ASSERT_EQ(grid["children"].size(), levels.size());
  EXPECT_EQ((*screen)["levelIcons"].size(), levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    const Json* b = Component(grid["children"][i], "Button");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ((*b)["onClick"].size(), 1u);
    // Positions count from zero and level numbers from one: the first button must pass 1.
    EXPECT_EQ((*b)["onClick"][0]["arg"], static_cast<int>(i + 1)) << "button " << i;
  }
}

TEST(CampaignLayoutTest, EveryLevelHasItsShellAndABriefing) {
  const Json gameplay = ReadScene("1");
  for (const Json& root : gameplay["objects"]) {
    if (Component(root, "lvl")) continue;
    const std::string name = root["name"];
    std::vector<std::pair<std::string, const Json*>> all;
    Walk(root, name, all);
    std::map<std::string, int> tagged;
    const Json* level = nullptr;
    for (auto& [path, o] : all) {
      // Objects without a tag are counted as "Untagged". A tag that never occurs reads as 0 below,
      // so a missing player fails the check for exactly one.
      ++tagged[o->value("tag", "Untagged")];
      if (const Json* c = Component(*o, "LevelManager")) level = c;
    }
    EXPECT_EQ(tagged["GameManager"], 1) << name;
    EXPECT_EQ(tagged["Player"], 1) << name;
    EXPECT_LE(tagged["LevelManager"], 1) << name;
    ASSERT_NE(level, nullptr) << name;
    const bool cutscene = level->value("UseLevelStartCutscene", false);
    // An empty description is accepted only when the level opens with a cutscene.
    EXPECT_TRUE(cutscene || !level->value("LevelDescription", "").empty()) << name;
  }
}

}  // namespace
}  // namespace wm
