// Every bundled level's start, drawn offscreen the way `waymark shot` draws it, checked by
// pixel probes: the player (in the last level, the player's car) stands near the middle of the
// lower half of the picture, in its own blue, and the HUD is drawn over it (an orange button
// where the HUD puts it). Never whole images.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "gl/offscreen_window.h"
#include "app/content_dir.h"
#include "app/runner.h"
#include "app/script.h"
#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/ui/draw/ui_renderer.h"
#include "platform/ui/gui_painter.h"
#include "platform/ui/gui_service.h"
#include "platform/ui/screen.h"
#include "platform/window/frame_presenter.h"
#include "platform/window/gl_window.h"

namespace wm {
namespace {

constexpr int kWidth = 320, kHeight = 180;
constexpr double kAt = 12.0;  // past every intro, briefing and the start button

class LevelStartPictureTest : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    RegisterAllTypes();
    window_ = testing::OpenOffscreenWindow(kWidth, kHeight);
  }
  static void TearDownTestSuite() { testing::CloseOffscreenWindow(window_); }
  static inline GlWindow* window_ = nullptr;
};

// Blue the way the player's shirt and car are blue, whatever the light: blue well over red and green.
bool PlayerBlue(const uint8_t* px) { return px[2] > px[0] + 40 && px[2] > px[1] + 10; }

TEST_P(LevelStartPictureTest, PlayerStandsInBlueNearTheMiddleOfTheLowerHalfUnderTheHud) {
  ASSERT_NE(window_, nullptr);
  const int n = GetParam();
  const std::string level = "Level" + std::to_string(n);
  const Script script = ParseScript(R"({ "start": "Menu", "prefs": { "openlevel": 8 }, "until": { "time": 30 },
    "steps": [ { "at": 0, "click": "Menu/Canvas/Play" }, { "at": 0.01, "click": "LevelSelect/Canvas/Levels/)" +
                                    level +
                                    R"(" },
               { "at": 1.0, "click": ")" +
                                    level + R"(/UI/CutsceneCanvas/CutSceneSkip" },
               { "at": 2.5, "click": ")" +
                                    level + R"(/UI/PopCanvas/StartOK" },
               { "at": 6.4, "click": ")" +
                                    level + R"(/UI/PopCanvas/StartOK" },
               { "at": 9.5, "click": ")" +
                                    level + R"(/UI/PopCanvas/StartOK" },
               { "at": 11.0, "click": ")" +
                                    level + R"(/UI/PopCanvas/StartOK" } ] })");
  const std::filesystem::path content = BundledContentDir();
  // Drawn the way `waymark shot` draws: the 3D picture, then the canvases over it.
  FramePresenter presenter;
  UiRenderer ui;
  std::string error;
  ASSERT_TRUE(presenter.Init(window_->dialect(), content, error)) << error;
  ASSERT_TRUE(ui.Init(window_->dialect(), content, error)) << error;
  Engine* drawing = nullptr;
  presenter.AddAfterScene([&](int w, int h) {
    if (drawing) DrawEngineUi(*drawing, ui, w, h);
  });
  // The player's chest; riding, the car's roof.
  const std::string probe = n == 8 ? level + "/Car/Shell/RoofPanel" : level + "/Player/Body/Hips/Spine/Chest";
  bool drawn = false;
  int column = -1, row = -1, blue = 0, seen = 0;
  uint8_t pause[3] = {0, 0, 0};
  RunOptions run;
  run.scenes = content;
  run.stopAt = kAt;
  run.beforeStart = [&](Engine& engine) {
    engine.Service<Screen>() = Screen{kWidth, kHeight};
    engine.Service<GuiService>().SetBackend(std::make_shared<GuiPainter>(engine));
  };
  run.afterFrame = [&](Engine& engine) {
    if (engine.time.unscaledTime() + script.dt * 1e-3 < kAt) return;
    engine.Service<Screen>() = Screen{kWidth, kHeight};
    drawing = &engine;
    presenter.Draw(engine, kWidth, kHeight);
    drawing = nullptr;
    const Picture picture = window_->ReadPixels();
    GameObject* target = engine.Find(probe);
    ASSERT_NE(target, nullptr) << probe;
    float c[4];
    presenter.snapshot().viewProj.TransformPoint(target->transform().position(), c);
    ASSERT_GT(c[3], 0) << "behind the camera";
    column = static_cast<int>(std::floor((c[0] / c[3] * 0.5f + 0.5f) * kWidth));
    row = static_cast<int>(std::floor((0.5f - c[1] / c[3] * 0.5f) * kHeight));
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int x = column + dx, y = row + dy;
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        ++seen;
        blue += PlayerBlue(picture.At(x, y));
      }
    // An orange HUD button, probed beside its label, in the 1920 x 1080 reference screen from the
    // bottom left: the pause button (100 px square at 1800, 680); the dance level shows no pause
    // button but the attack button (200 px square at 1640, 60).
    const int rx = n == 7 ? 1640 + 20 : 1800 + 20, ry = n == 7 ? 60 + 100 : 680 + 50;
    const uint8_t* p = picture.At(rx * kWidth / 1920, kHeight - 1 - ry * kHeight / 1080);
    pause[0] = p[0], pause[1] = p[1], pause[2] = p[2];
    drawn = true;
  };
  const RunOutcome outcome = RunScript(script, run);
  ASSERT_TRUE(drawn) << "the run ended before " << kAt << " s";
  EXPECT_GT(column, kWidth * 0.3) << level;
  EXPECT_LT(column, kWidth * 0.7) << level;
  EXPECT_GT(row, kHeight * 0.4) << level;
  EXPECT_LT(row, kHeight * 0.98) << level;
  EXPECT_TRUE(pause[0] > 180 && pause[2] < 110 && pause[0] > pause[1] + 40)
      << level << ": the HUD button shows " << int(pause[0]) << "," << int(pause[1]) << "," << int(pause[2]);
  EXPECT_GE(blue, seen * 6 / 10) << level << ": " << blue << " of " << seen << " pixels round (" << column << ", "
                                 << row << ") are the player's blue";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelStartPictureTest, ::testing::Range(1, 9),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace wm
