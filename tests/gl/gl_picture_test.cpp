// Pictures drawn offscreen by the GL renderer, checked by pixel probes: a colour at a projected
// point, a width the projection predicts, a floor darker under a box. Never whole images.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "gl/offscreen_window.h"
#include "platform/core/engine.h"
#include "platform/packages/screen_fader.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/scene/assets.h"
#include "platform/window/frame_presenter.h"
#include "platform/window/gl_window.h"

namespace wm {
namespace {

// Builds small scenes from engine objects, draws them through a FramePresenter into a hidden
// window and checks single pixels of the picture read back. The window is opened once for the
// suite, while the engine, camera and presenter are made anew for each test. Render must run
// before any probe, and before Project, which uses the view of the last draw. Expected positions
// and colours are worked out by hand from the projection and from the unlit colours given to the
// shapes.
constexpr int kWidth = 320, kHeight = 180;

// One offscreen context for every test (the suite's), a fresh engine for each.
class GlPictureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = testing::OpenOffscreenWindow(kWidth, kHeight); }
  static void TearDownTestSuite() { testing::CloseOffscreenWindow(window_); }
  // The presenter needs the window's dialect, so the window is checked first. A failed ASSERT here
  // makes gtest skip the test body, so tests can use presenter and camera unchecked.
  void SetUp() override {
    ASSERT_NE(window_, nullptr);
    std::string error;
    presenter = std::make_unique<FramePresenter>();
    ASSERT_TRUE(presenter->Init(window_->dialect(), ".", error)) << error;
    GameObject* eye = engine.CreateGameObject("Eye");
    eye->tag = "MainCamera";
    camera = eye->AddComponent<Camera>();
    camera->clearColor = kSky;
  }
  void TearDown() override { presenter.reset(); }

  // Materials are looked up by name, so two shapes in one test need different names or the second
  // would recolour the first. Unlit keeps the drawn colour equal to the given one whatever the
  // lights, which is what lets Near use a small tolerance.
  MeshRenderer* Shape(const std::string& name, Vector3 at, Vector3 scale, Color unlit,
                      PrimitiveMesh p = PrimitiveMesh::Box) {
    GameObject* go = engine.CreateGameObject(name);
    go->transform().localPosition = at;
    go->transform().localScale = scale;
    auto* r = go->AddComponent<MeshRenderer>();
    r->primitive = p;
    Material* m = engine.Service<AssetLibrary>().GetOrCreate<Material>(name);
    m->baseColor = unlit;
    m->unlit = true;
    r->material = m;
    return r;
  }
  // Returns the fixture's own picture, which the next call overwrites; keep numbers, not pixel
  // pointers, across two renders.
  const Picture& Render() {
    presenter->Draw(engine, kWidth, kHeight);
    picture = window_->ReadPixels();
    return picture;
  }
  // The pixel (column, row from the top) where a world point lands in the last picture.
  std::pair<int, int> Project(Vector3 p) const {
    float c[4];
    presenter->snapshot().viewProj.TransformPoint(p, c);
    // Dividing by w gives -1 to 1 on both axes, and y is flipped because rows count downward: (0,
    // 0) lands on pixel (160, 90). The point must be in front of the camera, since w is the
    // divisor.
    const float x = (c[0] / c[3] * 0.5f + 0.5f) * kWidth, y = (0.5f - c[1] / c[3] * 0.5f) * kHeight;
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
  }
  // Compares each channel in 0 to 255 steps and ignores alpha: a green of 0.8 becomes 204, so 201
  // to 207 pass by default.
  static bool Near(const uint8_t* px, Color c, int tolerance = 3) {
    const float want[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
      if (std::abs(px[i] - static_cast<int>(std::lround(want[i] * 255))) > tolerance) return false;
    return true;
  }
  static std::string Rgb(const uint8_t* px) {
    return std::to_string(px[0]) + "," + std::to_string(px[1]) + "," + std::to_string(px[2]);
  }
  static int Luma(const uint8_t* px) { return px[0] + px[1] + px[2]; }

  static constexpr Color kSky{0.5f, 0.7f, 0.9f, 1};
  static constexpr Color kRed{0.9f, 0.1f, 0.1f, 1};
  static constexpr Color kGreen{0.1f, 0.8f, 0.2f, 1};
  static inline GlWindow* window_ = nullptr;
  Engine engine;
  std::unique_ptr<FramePresenter> presenter;
  Camera* camera = nullptr;
  Picture picture;
};

// Every other probe takes the drawable to be exactly kWidth x kHeight; a scaled drawable would
// shift them all.
TEST_F(GlPictureTest, ContextIsEs3AndTheProbesSeeTheDrawable) {
  int w = 0, h = 0;
  window_->DrawableSize(w, h);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_NE(window_->versionText().find("OpenGL ES 3"), std::string::npos) << window_->versionText();
}

TEST_F(GlPictureTest, ARedBoxIsRedAtItsCentreAndAsWideAsTheProjectionPredicts) {
  Shape("Box", {0, 0, 5}, {1, 1, 1}, kRed);
  Render();
  const uint8_t* centre = picture.At(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(Near(centre, kRed)) << Rgb(centre);
  // The front face (z = 4.5) is 1 m wide: f / aspect * (0.5 / 4.5) of the half-width on each side.
  const float f = 1.0f / std::tan(30 * kDeg2Rad);
  // The 30 degrees are half the vertical field of view. 1.732 * (0.5 / 4.5) * 180 gives about 34.6
  // pixels, and the 2 pixel margin covers edge rounding.
  const float predicted = f * (0.5f / 4.5f) * kHeight;  // = f / aspect * (0.5 / 4.5) * width
  int red = 0;
  for (int x = 0; x < kWidth; ++x) red += Near(picture.At(x, kHeight / 2), kRed) ? 1 : 0;
  EXPECT_NEAR(red, predicted, 2.0) << "predicted " << predicted;
  // Above the box: the sky's horizon colour (the camera's clear colour, level with the eye).
  EXPECT_TRUE(Near(picture.At(2, kHeight / 2), kSky)) << Rgb(picture.At(2, kHeight / 2));
}

TEST_F(GlPictureTest, TheSkyGoesFromTheHorizonToTheTopColour) {
  auto* settings = engine.CreateGameObject("Settings")->AddComponent<RenderSettings>();
  // Both colours have full blue, so red alone tells how far the gradient has gone: 255 at the
  // horizon, 0 at the top.
  settings->skyHorizonColor = {1, 1, 1, 1};
  settings->skyTopColor = {0, 0, 1, 1};
  camera->transform().SetLocalEulerAngles({-35, 0, 0});  // looking up: the top row 65 degrees up, the bottom 5
  Render();
  const uint8_t* top = picture.At(kWidth / 2, 0);
  const uint8_t* bottom = picture.At(kWidth / 2, kHeight - 1);
  EXPECT_TRUE(Near(top, {0, 0, 1, 1}, 12)) << Rgb(top);
  EXPECT_GT(bottom[0], top[0] + 60) << Rgb(bottom);  // whiter toward the horizon
}

// If creation order decided what covers what, one of the two passes would show red in the centre.
TEST_F(GlPictureTest, TheNearerOfTwoOverlappingBoxesWinsWhicheverIsDrawnFirst) {
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near one made first" : "far one made first");
    Engine fresh;  // a world of its own per order
    GameObject* eye = fresh.CreateGameObject("Eye");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();
    auto add = [&](const char* name, Vector3 at, Vector3 scale, Color c) {
      GameObject* go = fresh.CreateGameObject(name);
      go->transform().localPosition = at, go->transform().localScale = scale;
      auto* m = fresh.Service<AssetLibrary>().GetOrCreate<Material>(name);
      m->baseColor = c, m->unlit = true;
      go->AddComponent<MeshRenderer>()->material = m;
    };
    if (nearFirst) add("Near", {0, 0, 4}, {1, 1, 1}, kGreen), add("Far", {0, 0, 8}, {3, 3, 1}, kRed);
    else add("Far", {0, 0, 8}, {3, 3, 1}, kRed), add("Near", {0, 0, 4}, {1, 1, 1}, kGreen);
    // Render would draw the fixture's engine, so this draws the fresh one directly.
    presenter->Draw(fresh, kWidth, kHeight);
    picture = window_->ReadPixels();
    EXPECT_TRUE(Near(picture.At(kWidth / 2, kHeight / 2), kGreen)) << Rgb(picture.At(kWidth / 2, kHeight / 2));
    // Half-widths come from 1.732 * (half size / front face depth) * 90: 0.5 / 3.5 gives 22 for
    // the near box and 1.5 / 7.5 gives 31 for the far one, so 27 lies between the two edges.
    EXPECT_TRUE(Near(picture.At(kWidth / 2 + 27, kHeight / 2), kRed));  // the far box shows beside it (22 to 31 px out)
  }
}

TEST_F(GlPictureTest, ABoxBehindTheCameraIsNotDrawn) {
  // Behind the eye w is negative, and dividing by it without clipping would mirror the box back
  // over the centre of the picture.
  Shape("Behind", {0, 0, -3}, {4, 4, 1}, kRed);
  Render();
  for (auto [x, y] : {std::pair{kWidth / 2, kHeight / 2}, std::pair{5, 5}, std::pair{kWidth - 5, kHeight - 5}})
    EXPECT_FALSE(Near(picture.At(x, y), kRed)) << x << "," << y;
  EXPECT_TRUE(Near(picture.At(kWidth / 2, kHeight / 2), kSky));
}

TEST_F(GlPictureTest, TheSunsShadowDarkensTheFloorUnderABox) {
  GameObject* sun = engine.CreateGameObject("Sun");
  sun->transform().SetLocalEulerAngles({90, 0, 0});  // straight down
  sun->AddComponent<Light>();
  camera->transform().localPosition = {0, 6, -6};
  camera->transform().LookAt(Vector3{0, 0, 2});
  GameObject* floor = engine.CreateGameObject("Floor");
  floor->transform().localScale = {20, 1, 20};
  floor->AddComponent<MeshRenderer>()->primitive = PrimitiveMesh::Plane;
  GameObject* box = engine.CreateGameObject("Box");
  // The unit box hangs with its underside at y = 1, so the view line from (0, 6, -6) to the floor
  // at (0, 0, 2) passes beneath it, at about y = 0.4 below its front edge. The probe therefore
  // sees shaded floor, not the box.
  box->transform().localPosition = {0, 1.5f, 2};
  box->AddComponent<MeshRenderer>();
  Render();
  auto [ux, uy] = Project({0, 0, 2});
  // With the sun straight down the shadow stays within 0.5 of x = 0, so x = 3 is open floor.
  auto [ox, oy] = Project({3, 0, 2});
  const int under = Luma(picture.At(ux, uy)), open = Luma(picture.At(ox, oy));
  EXPECT_LT(under, open * 0.75) << "under " << Rgb(picture.At(ux, uy)) << " open " << Rgb(picture.At(ox, oy));
  // A box that casts no shadow leaves the floor lit.
  box->GetComponent<MeshRenderer>()->castShadows = false;
  // The camera has not moved, so the pixels projected for the first picture still hit the same
  // floor points.
  Render();
  EXPECT_NEAR(Luma(picture.At(ux, uy)), open, 6);
}

TEST_F(GlPictureTest, TheFadersCoverGoesOverEverything) {
  Shape("Box", {0, 0, 5}, {1, 1, 1}, kRed);
  auto* fader = engine.CreateGameObject("Fader")->AddComponent<ColorScreenFader>();  // starts covered
  fader->color = {0, 0, 0, 1};
  bool passRan = false;
  // The hook draws nothing; it only records that Draw called it.
  presenter->AddAfterScene([&](int, int) { passRan = true; });
  Render();
  EXPECT_TRUE(passRan);
  EXPECT_TRUE(Near(picture.At(kWidth / 2, kHeight / 2), {0, 0, 0, 1}));
  EXPECT_TRUE(Near(picture.At(3, 3), {0, 0, 0, 1}));
  fader->FadeOut(0);
  // Render only draws, so the engine has to run frames for the fader to act on FadeOut, even with
  // a duration of 0.
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);
  Render();
  EXPECT_TRUE(Near(picture.At(kWidth / 2, kHeight / 2), kRed)) << Rgb(picture.At(kWidth / 2, kHeight / 2));
}

TEST_F(GlPictureTest, ATransparentBoxBlendsWithWhatIsBehindIt) {
  Shape("Wall", {0, 0, 8}, {6, 6, 1}, kRed);
  MeshRenderer* glass = Shape("Glass", {0, 0, 4}, {1, 1, 1}, {0, 0, 1, 0.5f});
  // At alpha 0.5 each side gives half: red is 0.5 * 0 + 0.5 * 0.9 = 0.45, blue is 0.5 * 1 + 0.5 *
  // 0.1 = 0.55.
  glass->material->transparent = true;
  Render();
  const uint8_t* px = picture.At(kWidth / 2, kHeight / 2);
  EXPECT_NEAR(px[0], 0.45 * 255, 4) << Rgb(px);  // half the wall's red
  EXPECT_NEAR(px[2], 0.55 * 255, 4) << Rgb(px);  // half the glass's blue, plus the wall's
}

}  // namespace
}  // namespace wm
