// The UI drawn by GL offscreen, checked by pixel probes: a bar's filled width, a disabled
// button's tint, the open list over the HUD, a sprite's colours, text inside its rect, the
// immediate GUI's panel. Never whole images.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "gl/offscreen_window.h"
#include "app/content_dir.h"
#include "platform/core/engine.h"
#include "platform/scene/assets.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw/ui_renderer.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/gui.h"
#include "platform/ui/gui_painter.h"
#include "platform/ui/gui_service.h"
#include "platform/ui/image.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "platform/window/gl_window.h"

namespace wm {
namespace {

// A panel of the immediate GUI.
class PreviewBox : public Behaviour {
  WM_COMPONENT(PreviewBox, Behaviour)
  void OnGUI() override { Gui::Box(UiRect{40, 300, 300, 150}, "Preview"); }
  static void Reflect(TypeInfo<PreviewBox>&) {}
};

// Half the reference screen: one screen pixel is two reference pixels.
constexpr int kWidth = 960, kHeight = 540;

class UiPictureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = testing::OpenOffscreenWindow(kWidth, kHeight); }
  static void TearDownTestSuite() { testing::CloseOffscreenWindow(window_); }
  void SetUp() override {
    ASSERT_NE(window_, nullptr);
    std::string error;
    renderer = std::make_unique<UiRenderer>();
    ASSERT_TRUE(renderer->Init(window_->dialect(), BundledContentDir(), error)) << error;
    InstallUi(engine);
    engine.Service<Screen>() = {kWidth, kHeight};
    engine.Service<FontLibrary>().dir = BundledContentDir() / "fonts";
    hud = engine.CreateGameObject("HUD");
    hud->AddComponent<Canvas>()->sortingOrder = 1;
  }
  void TearDown() override { renderer.reset(); }

  Image* MakeImage(const std::string& name, GameObject* parent, UiRect r, Color32 c) {
    auto* i = engine.CreateGameObject(name, parent)->AddComponent<Image>();
    i->rect = r;
    i->color = c;
    return i;
  }
  // Draws the UI over black and reads it back (rows from the top).
  const Picture& Render() {
    engine.RunFrames(1, 1.0f / 60);
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    DrawEngineUi(engine, *renderer, kWidth, kHeight);
    picture = window_->ReadPixels();
    return picture;
  }
  // The pixel at a reference-screen point (x right, y up from the bottom-left).
  const uint8_t* AtReference(float x, float y) const {
    return picture.At(static_cast<int>(x / 2), kHeight - 1 - static_cast<int>(y / 2));
  }
  static bool Near(const uint8_t* px, Color32 c, int tolerance = 3) {
    return std::abs(px[0] - c.r) <= tolerance && std::abs(px[1] - c.g) <= tolerance &&
           std::abs(px[2] - c.b) <= tolerance;
  }
  static std::string Rgb(const uint8_t* px) {
    return std::to_string(px[0]) + "," + std::to_string(px[1]) + "," + std::to_string(px[2]);
  }

  static constexpr Color32 kRed{230, 30, 30, 255};
  static inline GlWindow* window_ = nullptr;
  Engine engine;
  std::unique_ptr<UiRenderer> renderer;
  GameObject* hud = nullptr;
  Picture picture;
};

TEST_F(UiPictureTest, CountdownBarFillsItsFractionOfTheWidth) {
  Image* bar = MakeImage("TimeBar", hud, {200, 400, 800, 40}, kRed);
  bar->type = ImageType::Filled;
  for (float fill : {0.35f, 0.8f, 0.0f}) {
    bar->SetFillAmount(fill);
    Render();
    int red = 0;
    const int row = kHeight - 1 - 210;  // the bar's middle row
    for (int x = 0; x < kWidth; ++x) red += Near(picture.At(x, row), kRed) ? 1 : 0;
    EXPECT_NEAR(red, fill * 400, 1.0) << "fill " << fill;
    if (fill > 0) {
      EXPECT_TRUE(Near(AtReference(202, 420), kRed)) << "it grows from the left edge";
    }
  }
}

TEST_F(UiPictureTest, DisabledButtonIsDrawnInItsDisabledTint) {
  auto button = [&](const std::string& name, float x, bool interactable) {
    Image* face = MakeImage(name, hud, {x, 400, 300, 200}, {255, 255, 255, 255});
    auto* b = face->gameObject().AddComponent<Button>();
    b->rect = face->rect;
    b->targetGraphic = face;
    b->interactable = interactable;
    return b;
  };
  button("Jump", 200, true);
  Button* off = button("Attack", 1000, false);
  Render();
  EXPECT_TRUE(Near(AtReference(350, 500), {255, 255, 255, 255})) << Rgb(AtReference(350, 500));
  // Disabled tint (160, 160, 160) at alpha 128 over black.
  const Color32 d = off->colors.disabledColor;
  const Color32 expected{static_cast<uint8_t>(d.r * d.a / 255), static_cast<uint8_t>(d.g * d.a / 255),
                         static_cast<uint8_t>(d.b * d.a / 255), 255};
  EXPECT_TRUE(Near(AtReference(1150, 500), expected)) << Rgb(AtReference(1150, 500));
}

TEST_F(UiPictureTest, OpenDropdownListIsDrawnAboveTheHud) {
  GameObject* lower = engine.CreateGameObject("Lower");
  lower->AddComponent<Canvas>()->sortingOrder = 0;
  auto* list = engine.CreateGameObject("ObjectiveList", lower)->AddComponent<Dropdown>();
  list->rect = {100, 900, 600, 80};
  list->AddOptions(std::vector<std::string>{"Reach the market", "Find the vendor"});
  GameObject* item = engine.CreateGameObject("Item", engine.CreateGameObject("Template", &list->gameObject()));
  MakeImage("Row", item, {100, 820, 600, 80}, {40, 60, 230, 255});
  item->parent()->SetActive(false);
  list->itemTemplate = item->parent();
  // A green HUD panel where the list opens, on a canvas of a higher order than the list's own.
  MakeImage("Panel", hud, {0, 600, 900, 300}, {30, 200, 60, 255});
  Render();
  EXPECT_TRUE(Near(AtReference(400, 780), {30, 200, 60, 255})) << "closed: the panel";
  list->Show();
  Render();
  EXPECT_TRUE(Near(AtReference(400, 860), {40, 60, 230, 255})) << Rgb(AtReference(400, 860));
  EXPECT_TRUE(Near(AtReference(400, 780), {40, 60, 230, 255})) << "the second row too";
  EXPECT_TRUE(Near(AtReference(800, 700), {30, 200, 60, 255})) << "beside the list the panel shows";
}

TEST_F(UiPictureTest, SpriteTextAndImmediateGui) {
  Image* face = MakeImage("Play", hud, {760, 520, 400, 120}, {255, 255, 255, 255});
  face->sprite = engine.Service<AssetLibrary>().GetOrCreate<Sprite>("Button");
  auto* title = engine.CreateGameObject("Title", hud)->AddComponent<Text>();
  title->rect = {460, 780, 1000, 160};
  title->text = "WAYMARK";
  title->fontSize = 96;
  engine.Service<GuiService>().SetBackend(std::make_shared<GuiPainter>(engine));
  engine.CreateGameObject("Preview")->AddComponent<PreviewBox>();
  Render();
  Render();  // the GUI's batch is the last finished pass

  // The button sprite: orange in the middle, nothing outside its rect.
  const uint8_t* mid = AtReference(960, 580);
  EXPECT_GT(mid[0], 200);
  EXPECT_GT(mid[1], 80);
  EXPECT_LT(mid[2], 90) << Rgb(mid);
  EXPECT_TRUE(Near(AtReference(700, 580), {0, 0, 0, 255}));
  // The title: white glyph pixels in the rows of its rect (70..150 from the top; the GUI box
  // panel sits lower down), as wide as the layout and centred.
  int left = kWidth, right = -1, lit = 0;
  for (int y = 80; y < 150; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = picture.At(x, y);
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
        left = std::min(left, x), right = std::max(right, x), ++lit;
      }
    }
  FontAtlas& font = engine.Service<FontLibrary>().Get(engine, kDefaultFont);
  TextLayout layout;
  LayoutText(font, "WAYMARK", UiRect{0, 0, 1e4f, 1e4f}, TextStyle{48, TextAnchor::UpperLeft, false}, layout);
  EXPECT_GT(lit, 500);
  EXPECT_NEAR(right - left + 1, layout.width, 6) << "glyph extent against the laid-out width";
  EXPECT_NEAR((left + right) / 2.0, kWidth / 2.0, 3) << "centred";
  // The GUI box (GUI space: top-left origin): a dark panel over the black background's corner.
  const uint8_t* box = picture.At(100, 420);
  EXPECT_GT(box[2], 10) << "the panel is drawn: " << Rgb(box);
}

}  // namespace
}  // namespace wm
