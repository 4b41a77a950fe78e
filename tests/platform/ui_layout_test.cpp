// Canvas scaling, anchors, draw order and hit-testing on the screen shapes a phone or tablet has.
#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_raycast.h"

namespace wm {
namespace {

// One screen shape in pixels; the name goes into the failure trace.
struct ScreenCase {
  const char* name;
  int width, height;
};

// 16:9, 4:3, 19.5:9, each landscape and portrait, and the reference screen itself.
const ScreenCase kScreens[] = {
    {"1920x1080 reference", 1920, 1080},       {"1280x720 16:9", 1280, 720},
    {"720x1280 16:9 portrait", 720, 1280},     {"1024x768 4:3", 1024, 768},
    {"768x1024 4:3 portrait", 768, 1024},      {"2340x1080 19.5:9", 2340, 1080},
    {"1080x2340 19.5:9 portrait", 1080, 2340},
};

// Builds a rect given in units of the 1920x1080 reference screen. Equal anchors pin it to one
// point of the canvas; different ones stretch it between two.
UiRect Anchored(float x, float y, float w, float h, Vector2 min, Vector2 max) {
  UiRect r{x, y, w, h};
  r.anchorMin = min, r.anchorMax = max;
  return r;
}

constexpr float kEps = 0.01f;

TEST(CanvasScalerTest, ReferenceScreenFitsWholeAndCornersStayInCorners) {
  for (const ScreenCase& s : kScreens) {
    SCOPED_TRACE(s.name);
    const CanvasFrame c = FitCanvas(s.width, s.height);
    // The whole reference screen fits, matched by height when the screen is 16:9 or wider.
    EXPECT_GE(c.width, kReferenceWidth - kEps);
    // Both sides must be at least the reference size and one must match it, so the scale is the
    // smaller of the two ratios. For 1024x768 these are 0.533 and 0.711; 0.533 wins and the canvas
    // is 1920x1440 units.
    EXPECT_GE(c.height, kReferenceHeight - kEps);
    EXPECT_TRUE(std::abs(c.width - kReferenceWidth) < kEps || std::abs(c.height - kReferenceHeight) < kEps);
    // Cross-multiplying keeps the test in whole numbers. The reference screen gives 17280 on both
    // sides and so counts as wide; 1024x768 gives 9216 against 12288 and does not.
    if (s.width * 9 >= s.height * 16) {
      EXPECT_FLOAT_EQ(c.scale, s.height / kReferenceHeight);
    }
    const float W = static_cast<float>(s.width), H = static_cast<float>(s.height), k = c.scale;

    // The HUD's minimap, top-right: 20 px from the right edge and 20 from the top, scaled.
    const UiRect map = PlaceRect(Anchored(1620, 780, 280, 280, {1, 1}, {1, 1}), c);
    EXPECT_NEAR(W - (map.x + map.width), 20 * k, kEps);
    EXPECT_NEAR(H - (map.y + map.height), 20 * k, kEps);
    EXPECT_NEAR(map.width, 280 * k, kEps);
    // The joystick, bottom-left.
    const UiRect stick = PlaceRect(Anchored(60, 60, 300, 300, {0, 0}, {0, 0}), c);
    EXPECT_NEAR(stick.x, 60 * k, kEps);
    EXPECT_NEAR(stick.y, 60 * k, kEps);
    // A popup panel, centred (the default anchor).
    const UiRect panel = PlaceRect(UiRect{560, 240, 800, 600}, c);
    EXPECT_NEAR(panel.x + panel.width / 2, W / 2, kEps);
    EXPECT_NEAR(panel.y + panel.height / 2, H / 2, kEps);
    // The start button, bottom-centre.
    const UiRect start = PlaceRect(Anchored(760, 140, 400, 120, {0.5f, 0}, {0.5f, 0}), c);
    EXPECT_NEAR(start.x + start.width / 2, W / 2, kEps);
    EXPECT_NEAR(start.y, 140 * k, kEps);
    // A background stretched over the canvas covers the screen exactly.
    const UiRect back = PlaceRect(Anchored(0, 0, 1920, 1080, {0, 0}, {1, 1}), c);
    EXPECT_NEAR(back.x, 0, kEps);
    EXPECT_NEAR(back.y, 0, kEps);
    EXPECT_NEAR(back.width, W, kEps);
    EXPECT_NEAR(back.height, H, kEps);
  }
}

TEST(CanvasScalerTest, DegenerateScreenSizesStayFinite) {
  // No area, a negative width, and a shape so narrow that the scale gets tiny. Canvas sizes come
  // from dividing by the scale, so a zero would spread infinities or NaN into the placed rects.
  for (auto [w, h] : {std::pair{0, 0}, std::pair{-5, 100}, std::pair{1, 100000}}) {
    const CanvasFrame c = FitCanvas(w, h);
    EXPECT_GT(c.scale, 0);
    EXPECT_TRUE(std::isfinite(c.width) && std::isfinite(c.height));
  }
}

class UiLayoutTest : public testing::EngineTest {
 protected:
  void SetUp() override { InstallUi(engine); }
  Button* MakeButton(const std::string& name, GameObject* parent, UiRect rect) {
    GameObject* go = Make(name, parent);
    // The image and the button share one object and one rect, so a button made here adds two
    // elements to a layout, the image first.
    auto* face = go->AddComponent<Image>();
    face->rect = rect;
    auto* b = go->AddComponent<Button>();
    b->rect = rect;
    b->targetGraphic = face;
    // The name is captured by copy because the listener outlives this call and its reference
    // parameter.
    b->onClick.AddListener([this, name] { pressed.push_back(name); });
    return b;
  }
  std::vector<std::string> pressed;
};

// Every button drawn, clicked at the centre of the rect it is drawn in, presses itself and
// nothing else, on every screen shape; and the raycast reads the same rects the layout drew.
TEST_F(UiLayoutTest, ClickAtTheCentreOfEachDrawnButtonPressesOnlyIt) {
  GameObject* hud = Make("HUD");
  hud->AddComponent<Canvas>();
  // It covers the whole canvas and would take the clicks if it were on top, so it is made before
  // the buttons and draws beneath them.
  auto* back = Make("Background", hud)->AddComponent<Image>();
  back->rect = Anchored(0, 0, 1920, 1080, {0, 0}, {1, 1});
  const std::vector<std::pair<std::string, UiRect>> buttons = {
      {"Pause", Anchored(1800, 680, 100, 100, {1, 0.5f}, {1, 0.5f})},
      {"Attack", Anchored(1640, 60, 200, 200, {1, 0}, {1, 0})},
      {"Jump", Anchored(1440, 260, 160, 160, {1, 0}, {1, 0})},
      {"Walk", Anchored(60, 400, 80, 80, {0, 0}, {0, 0})},
      {"Start", Anchored(760, 140, 400, 120, {0.5f, 0}, {0.5f, 0})},
      {"Skip", Anchored(1680, 40, 200, 90, {1, 0}, {1, 0})},
  };
  // Creation order matters: Skip and Attack overlap, and Skip's centre (1780,85) lies inside
  // Attack. Skip is made later, so it is on top there, while Attack's own centre (1740,160) is
  // clear of Skip.
  for (auto& [name, r] : buttons) MakeButton(name, hud, r);
  Frames(1);

  for (const ScreenCase& s : kScreens) {
    SCOPED_TRACE(s.name);
    engine.Service<Screen>() = {s.width, s.height};
    UiLayout layout;
    LayoutUi(engine, layout);
    size_t drawn = 0;
    for (const UiElement& e : layout.elements) {
      // The layout also lists the images. The cast picks out the buttons, so each one is clicked
      // once.
      auto* b = dynamic_cast<Button*>(e.widget);
      if (!b) continue;
      ++drawn;
      EXPECT_GE(e.rect.x, -kEps);
      EXPECT_LE(e.rect.x + e.rect.width, s.width + kEps) << b->gameObject().name << " runs off the screen";
      pressed.clear();
      // The layout above was computed by the test, while the click is resolved by the event system
      // during the frame. It hits the right button only if both place it alike on the current
      // screen.
      engine.Service<UiEventSystem>().QueueClick({e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2});
      Frames(1);
      EXPECT_EQ(pressed, std::vector<std::string>{b->gameObject().name});
    }
    // Without this count the loop would pass on a layout that holds no buttons.
    EXPECT_EQ(drawn, buttons.size());
  }
}

TEST_F(UiLayoutTest, DrawOrderIsCanvasOrderThenSceneOrderAndTintsFollowState) {
  GameObject* top = Make("Top");
  top->AddComponent<Canvas>()->sortingOrder = 10;
  GameObject* bottom = Make("Bottom");
  // This canvas is created second, so scene order alone would put it on top; the lower sorting
  // order has to override that.
  bottom->AddComponent<Canvas>()->sortingOrder = 1;
  Button* over = MakeButton("Over", top, UiRect{0, 0, 100, 100});
  Button* under = MakeButton("Under", bottom, UiRect{0, 0, 100, 100});
  under->interactable = false;
  Frames(1);

  UiLayout layout;
  LayoutUi(engine, layout);
  // Two elements for each of the two buttons: Under's image, Under, Over's image, Over. Hence
  // index 0 and index 2 are the images that carry the tints.
  ASSERT_EQ(layout.elements.size(), 4u);
  EXPECT_EQ(layout.elements.front().widget, under->targetGraphic.Get()) << "lower sorting order draws first";
  EXPECT_EQ(layout.elements.back().widget, over);
  EXPECT_EQ(layout.elements[0].tint, under->colors.disabledColor);
  EXPECT_EQ(layout.elements[2].tint, over->colors.normalColor);

  auto& events = engine.Service<UiEventSystem>();
  EXPECT_TRUE(events.PointerDown(engine, 7, {50, 50}));
  // Tints are worked out during layout, so it has to run again before the new state can be read.
  LayoutUi(engine, layout);
  EXPECT_EQ(layout.elements[2].tint, over->colors.pressedColor) << "held down by finger 7";
  // A click needs both press and release on the widget. The frame that follows would deliver one
  // if it had been queued.
  events.PointerUp(engine, 7, {400, 400});
  Frames(1);
  EXPECT_TRUE(pressed.empty()) << "released away from the button: no click";

  events.PointerMove(engine, {50, 50});
  LayoutUi(engine, layout);
  EXPECT_EQ(layout.elements[2].tint, over->colors.highlightedColor);
  events.PointerDown(engine, 0, {50, 50});
  // The release point differs from the press point but is still inside the button, so a small
  // slide counts as a click.
  events.PointerUp(engine, 0, {60, 60});
  Frames(1);
  EXPECT_EQ(pressed, std::vector<std::string>{"Over"});
}

}  // namespace
}  // namespace wm
