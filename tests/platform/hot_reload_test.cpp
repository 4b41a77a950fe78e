// Hot reload: a changed scene file reloads the running scene; a broken one leaves it running.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine_fixture.h"
#include "platform/scene/content_folder.h"
#include "platform/scene/hot_reload.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/text.h"

namespace wm {
namespace {

class HotReloadTest : public testing::EngineTest {
 protected:
  std::filesystem::path root = std::filesystem::temp_directory_path() / ("waymark-reload-" + std::to_string(getpid()));
  void SetUp() override {
    RegisterUiTypes();
    std::filesystem::create_directories(root / "scenes");
    Write("Title", "Market run");
    InstallContent(engine, root);
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void Write(const std::string& name, const std::string& words) {
    std::ofstream(root / "scenes" / "Menu.json")
        << R"({"objects": [{"name": ")" << name << R"(", "components": [{"type": "Text", "text": ")" << words
        << R"("}]}]})";
    // File times have a coarse grain on some file systems: make each write a new time.
    auto t = std::filesystem::last_write_time(root / "scenes" / "Menu.json");
    std::filesystem::last_write_time(root / "scenes" / "Menu.json", t + std::chrono::seconds(++stamp_));
  }
  std::string Shown() {
    GameObject* go = engine.FindPreferActive("Title");
    return go ? go->GetComponent<Text>()->text : "<gone>";
  }
  int stamp_ = 0;
};

TEST_F(HotReloadTest, ChangedFileReloadsAndBrokenFileKeepsTheSceneAndSaysWhere) {
  ASSERT_TRUE(engine.scenes.LoadSceneNow("Menu"));
  HotReload reload;
  reload.Arm(engine);
  EXPECT_FALSE(reload.Changed(engine));

  Write("Title", "Harbour race");
  EXPECT_TRUE(reload.Changed(engine));
  EXPECT_FALSE(reload.Changed(engine)) << "seen once";
  EXPECT_TRUE(reload.Reload(engine));
  Frames(1);
  EXPECT_EQ(Shown(), "Harbour race");
  EXPECT_EQ(engine.scenes.activeSceneName(), "Menu");

  // A field of the wrong type: nothing loads, the running scene stays, the error says where.
  std::ofstream(root / "scenes" / "Menu.json")
      << R"({"objects": [{"name": "Title", "components": [{"type": "Text", "fontSize": "big"}]}]})";
  EXPECT_FALSE(reload.Reload(engine));
  Frames(1);
  EXPECT_EQ(Shown(), "Harbour race");
  ASSERT_EQ(reload.errors().size(), 1u);
  EXPECT_NE(reload.errors()[0].find("Menu.json:/objects/0/components/0/fontSize"), std::string::npos)
      << reload.errors()[0];
  // Mended: the next reload goes through and clears the errors.
  Write("Title", "Dance off");
  EXPECT_TRUE(reload.Reload(engine));
  Frames(1);
  EXPECT_EQ(Shown(), "Dance off");
  EXPECT_TRUE(reload.errors().empty());
  EXPECT_EQ(reload.reloads(), 2);
}

}  // namespace
}  // namespace wm
