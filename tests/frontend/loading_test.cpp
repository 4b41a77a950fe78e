// The loading screen: one frame's wait, the background load of the gameplay
// scene, a single progress line in the log, and the bar filled once per frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/LoadingBarScript.h"
#include "platform/scene/scene_file.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

/// A gameplay scene built one object per step, with progress from the work done.
class SteppedSource : public SceneSource {
 public:
  explicit SteppedSource(int steps) : steps_(steps) {}
  std::unique_ptr<SceneBuildJob> Begin() override {
    struct Job : SceneBuildJob {
      int steps = 0, done = 0;
      bool Step(Engine& e, Scene&) override {
        e.CreateGameObject("Chunk" + std::to_string(done));
        return ++done == steps;
      }
      float progress() const override { return static_cast<float>(done) / static_cast<float>(steps); }
    };
    auto job = std::make_unique<Job>();
    job->steps = steps_;
    return job;
  }

 private:
  int steps_;
};

/// Notes the bar's fill as each frame draws it (after the sequences ran).
class FillProbe : public Behaviour {
  WM_COMPONENT(FillProbe, Behaviour)
  Ref<Image> bar;
  std::vector<float>* drawn = nullptr;
  void LateUpdate() override { drawn->push_back(bar->fillAmount()); }
};

constexpr float kPlacedFill = 0.25f;

class LoadingTest : public testing::EngineTest {
 protected:
  LoadingTest() {
    engine.scenes.Register("Loading", [this](Engine&, Scene&) {
      GameObject* screen = Make("LoadingScreen");
      bar = screen->AddComponent<Image>();
      bar->type = ImageType::Filled;
      bar->SetFillAmount(kPlacedFill);
      screen->AddComponent<LoadingBarScript>()->loadingbar = bar;
      auto* probe = screen->AddComponent<FillProbe>();
      probe->bar = bar;
      probe->drawn = &drawn;
    });
    engine.scenes.Register("1", std::make_shared<SteppedSource>(4));
  }

  int progressLines() const {
    int n = 0;
    for (const auto& e : engine.log.entries) n += e.text.rfind("Pro :", 0) == 0;
    return n;
  }

  /// Runs frames while the loading screen is up; returns the fill each one drew.
  std::vector<float> FillsUntilSwitch(int maxFrames = 100) {
    drawn.clear();
    while (bar.Get() && maxFrames-- > 0) Frames(1);
    return drawn;
  }

  Ref<Image> bar;
  std::vector<float> drawn;
};

TEST_F(LoadingTest, TheFirstFrameLeavesTheBarAsPlacedAndStartsNoLoad) {
  engine.scenes.LoadSceneNow("Loading");
  Frames(1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), kPlacedFill);
  EXPECT_EQ(progressLines(), 0);
  Frames(1);
  EXPECT_EQ(engine.log.Count("Pro :0"), 1);
}

TEST_F(LoadingTest, TheBarFollowsTheLoadOncePerFrameAndTheSceneSwitchesWithoutWaitingForIt) {
  engine.scenes.LoadSceneNow("Loading");
  const std::vector<float> fills = FillsUntilSwitch();

  // Frame 1 waits; frame 2 starts the load (nothing built yet); each later frame
  // shows what the previous frame's step built, 0.9 of the way to activation.
  // The last one drawn is short of full: activation does not wait for the bar.
  const std::vector<float> expected{kPlacedFill, 0.0f, 0.9f * 0.25f, 0.9f * 0.5f, 0.9f * 0.75f};
  ASSERT_EQ(fills.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(fills[i], expected[i]) << "frame " << i + 1;

  // The gameplay scene replaced the loading scene (and its script) outright.
  ASSERT_EQ(engine.scenes.loadedScenes().size(), 1u);
  EXPECT_EQ(engine.scenes.activeSceneName(), "1");
  EXPECT_NE(engine.Find("Chunk3"), nullptr);
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
}

TEST_F(LoadingTest, EachVisitWritesExactlyOneProgressLine) {
  for (int visit = 1; visit <= 2; ++visit) {
    engine.scenes.LoadSceneNow("Loading");
    FillsUntilSwitch();
    ASSERT_EQ(engine.scenes.activeSceneName(), "1");
    EXPECT_EQ(progressLines(), visit);
  }
}

TEST_F(LoadingTest, AGameplaySceneFileFillsTheBarInSeveralSteps) {
  std::string objects;
  for (int i = 0; i < 40; ++i) objects += std::string(i ? "," : "") + R"({"name": "Prop)" + std::to_string(i) + R"("})";
  engine.scenes.Register("1", SceneFileSource::FromText(R"({"objects": [)" + objects + "]}", "1.json"));
  engine.scenes.asyncObjectsPerFrame = 10;

  engine.scenes.LoadSceneNow("Loading");
  const std::vector<float> fills = FillsUntilSwitch();

  ASSERT_EQ(engine.scenes.activeSceneName(), "1");
  EXPECT_NE(engine.Find("Prop39"), nullptr);
  // Past the waiting frame and the frame that starts the load, the bar rises
  // through several distinct values below full.
  ASSERT_GE(fills.size(), 5u);
  for (size_t i = 3; i < fills.size(); ++i) EXPECT_GT(fills[i], fills[i - 1]) << "frame " << i + 1;
  EXPECT_LT(fills.back(), 1.0f);
}

// A gameplay scene that cannot be built ends the
// load: the error line names the file and why, and the screen says the level could not load.
TEST_F(LoadingTest, AGameplaySceneThatCannotLoadIsSaidOnTheScreen) {
  const struct {
    const char* name;
    std::shared_ptr<SceneSource> source;
    const char* error;
  } cases[] = {
      {"broken file", SceneFileSource::FromText(R"({"objects": [{"name": 5}]})", "1.json"),
       "Scene '1' failed to load: 1.json:/objects/0/name: (unnamed): expected string, got integer"},
      {"not JSON", SceneFileSource::FromText(R"({"objects": [)", "1.json"),
       "Scene '1' failed to load: 1.json: invalid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine.log.Clear();
    engine.scenes.Register("1", c.source);
    engine.scenes.LoadSceneNow("Loading");
    Text* text = engine.Find("LoadingScreen")->AddComponent<Text>();
    engine.FindObjectsOfType<LoadingBarScript>()[0]->m_Text = text;
    Frames(5);
    EXPECT_EQ(engine.scenes.activeSceneName(), "Loading");
    EXPECT_EQ(text->text, LoadingBarScript::kLoadFailedText);
    ASSERT_EQ(engine.log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(engine.log.Contains(c.error));
  }
}

}  // namespace
}  // namespace wm
