// The UI quad batch: what each widget kind turns into, in which order; and the immediate GUI
// painted into a batch of its own.
#include <algorithm>
#include <string>
#include <vector>

#include "app/content_dir.h"
#include "engine_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/gui.h"
#include "platform/ui/gui_painter.h"
#include "platform/ui/gui_service.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_batch.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_layout.h"

namespace wm {
namespace {

// Bounds of one quad (4 vertices from `first`).
UiRect QuadRect(const UiBatch& b, size_t quad) {
  // Vertices 0 and 2 are opposite corners, so their difference is the size. The quad index is not
  // checked; callers must know that the quad exists.
  const UiVertex* v = &b.vertices[quad * 4];
  return UiRect{v[0].x, v[0].y, v[2].x - v[0].x, v[2].y - v[0].y};
}

class UiBatchTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    InstallUi(engine);
    // Set before any test batches text, since glyph quads can't be made without a font to read.
    engine.Service<FontLibrary>().dir = BundledContentDir() / "fonts";
  }
  // Layout runs first because the batch is made from its result. Both start empty on each call, so
  // a change to a widget between two calls shows up in the second.
  UiBatch Build() {
    UiLayout layout;
    LayoutUi(engine, layout);
    UiBatch batch;
    BatchUi(engine, layout, batch);
    return batch;
  }
  Image* MakeImage(const std::string& name, GameObject* parent, UiRect r) {
    auto* i = Make(name, parent)->AddComponent<Image>();
    i->rect = r;
    return i;
  }
};

TEST_F(UiBatchTest, FilledImagesDrawTheirFractionFromTheirOrigin) {
  Image* bar = MakeImage("Bar", nullptr, {100, 100, 400, 20});
  bar->type = ImageType::Filled;
  struct Case {
    FillMethod method;
    int origin;
    float fill;
    UiRect drawn;
    float u0, u1;
  };
  // A quarter of 400 is 100 wide. From origin 0 it starts at x 100 and samples u 0 to 0.25; from
  // origin 1 it starts at 100 + 400 - 100 = 400 and samples 0.75 to 1. The picture is cut off, not
  // squeezed. Half of the vertical bar is 10 of its 20 units, with u left whole.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {100, 100, 100, 20}, 0, 0.25f},
      {FillMethod::Horizontal, 1, 0.25f, {400, 100, 100, 20}, 0.75f, 1},
      {FillMethod::Vertical, 0, 0.5f, {100, 100, 400, 10}, 0, 1},
      {FillMethod::Horizontal, 0, 1.0f, {100, 100, 400, 20}, 0, 1},
  };
  for (const Case& c : cases) {
    bar->fillMethod = c.method;
    bar->fillOrigin = c.origin;
    bar->SetFillAmount(c.fill);
    const UiBatch b = Build();
    // An ASSERT, because the lines below index into the vertices and would read past the end of an
    // empty batch.
    ASSERT_EQ(b.quadCount(), 1u);
    EXPECT_EQ(QuadRect(b, 0), c.drawn);
    EXPECT_FLOAT_EQ(b.vertices[0].u, c.u0);
    EXPECT_FLOAT_EQ(b.vertices[1].u, c.u1);
  }
  // Zero yields no quad at all, not one of zero width.
  bar->SetFillAmount(0);
  EXPECT_EQ(Build().quadCount(), 0u) << "an empty bar draws nothing";
}

TEST_F(UiBatchTest, TintsOrderAndTexts) {
  GameObject* hud = Make("HUD");
  hud->AddComponent<Canvas>()->sortingOrder = 1;
  GameObject* controls = Make("Controls");
  controls->AddComponent<Canvas>()->sortingOrder = 2;
  // A disabled button: its face is its colour times the disabled tint.
  Image* face = MakeImage("Jump", controls, {1500, 100, 200, 200});
  face->color = {200, 100, 50, 255};
  auto* jump = face->gameObject().AddComponent<Button>();
  jump->rect = face->rect;
  jump->targetGraphic = face;
  // Being non-interactable is what selects disabledColor as the tint expected further down.
  jump->interactable = false;
  // The objective list on the HUD, under the controls canvas, opened.
  auto* list = Make("ObjectiveList", hud)->AddComponent<Dropdown>();
  list->rect = {20, 960, 520, 60};
  list->AddOptions(std::vector<std::string>{"Reach the market", "Find the vendor"});
  GameObject* tmpl = Make("Template", &list->gameObject());
  GameObject* item = Make("Item", tmpl);
  // No other widget here uses this colour, so finding it in the batch identifies a list row.
  MakeImage("Row", item, {20, 900, 520, 60})->color = {1, 2, 3, 255};
  auto* label = Make("Label", item)->AddComponent<Text>();
  label->rect = {20, 900, 520, 60};
  list->itemText = label;
  // The template is hidden, so the row colour found later comes from the copies that Show makes
  // and not from the template itself.
  tmpl->SetActive(false);
  auto* title = Make("Title", hud)->AddComponent<Text>();
  title->rect = {0, 0, 400, 100};
  title->text = "Hi";
  Frames(1);
  list->Show();

  const UiBatch b = Build();
  // Quad colours in order: title glyphs (HUD, order 1), jump face (controls, 2), list rows (30000).
  std::vector<Color32> colours;
  // The first vertex stands for its whole quad, which turns the draw order into a searchable list
  // of colours.
  for (size_t q = 0; q < b.quadCount(); ++q) colours.push_back(b.vertices[q * 4].color);
  const Color32 disabled = MultiplyColor(face->color, jump->colors.disabledColor);
  // Gives the index of the first quad with that colour, or the list's size when there is none.
  // That is why the results are tested against the size before they are compared with each other.
  auto at = [&](Color32 c) { return std::find(colours.begin(), colours.end(), c) - colours.begin(); };
  ASSERT_LT(at(disabled), static_cast<long>(colours.size())) << "the disabled face is drawn in its tint";
  const long firstRow = at(Color32{1, 2, 3, 255});
  ASSERT_LT(firstRow, static_cast<long>(colours.size()));
  // The dropdown sits on the canvas with order 1. Drawn in its own canvas's order, its rows would
  // come before the button face on canvas 2.
  EXPECT_GT(firstRow, at(disabled)) << "the open list draws above the canvas with the higher order";
  // "Hi": two glyph quads sampling the atlas, texture coordinates within it once finished.
  ASSERT_FALSE(b.commands.empty());
  const UiDrawCommand& glyphs = b.commands.front();
  EXPECT_EQ(glyphs.kind, UiTextureKind::Glyphs);
  // Two letters with four vertices each.
  EXPECT_EQ(glyphs.vertexCount, 8u);
  for (uint32_t v = glyphs.firstVertex; v < glyphs.firstVertex + glyphs.vertexCount; ++v) {
    EXPECT_GE(b.vertices[v].v, 0);
    EXPECT_LE(b.vertices[v].v, 1);
  }
}

// A column of layout buttons in a box, and a prompt label.
class PreviewPanel : public Behaviour {
  WM_COMPONENT(PreviewPanel, Behaviour)
  std::vector<std::string> pressed;
  void OnGUI() override {
    // The buttons between Begin and End get no rect of their own; the group stacks them. The label
    // after it brings its own rect.
    Gui::BeginVertical("box");
    for (const char* c : {"Wave", "Dance"})
      if (Gui::Button(c)) pressed.push_back(c);
    Gui::EndVertical();
    Gui::Label({400, 300, 800, 100}, "Press ''E'' key to Get In");
  }
  static void Reflect(TypeInfo<PreviewPanel>&) {}
};

TEST_F(UiBatchTest, ImmediateGuiIsPaintedAndTakesClicksOnWhatItDrew) {
  // The test keeps its own handle so that it can read the painter's batch and button rects after
  // the service has been given it.
  auto painter = std::make_shared<GuiPainter>(engine);
  engine.Service<GuiService>().SetBackend(painter);
  auto* panel = Make("Preview")->AddComponent<PreviewPanel>();
  Frames(2);
  const std::vector<UiRect>& buttons = painter->buttonRects();
  ASSERT_EQ(buttons.size(), 2u);
  // y grows upward, so a rect's y is its bottom edge and y + height its top.
  EXPECT_LT(buttons[1].y + buttons[1].height, buttons[0].y) << "the second button is under the first";
  // The box is painted before its contents, or it would cover them, so it is quad 0.
  const UiRect box = QuadRect(painter->batch(), 0);
  for (const UiRect& r : buttons) {
    EXPECT_TRUE(box.Contains({r.x, r.y}) && box.Contains({r.x + r.width, r.y + r.height})) << "the box holds it";
  }
  // One OnGUI pass makes five calls: begin, two buttons, end and the label. Two frames have run,
  // so the record holds a single pass and does not pile up.
  EXPECT_EQ(RecordedGui(engine).size(), 5u) << "still recorded for headless checks";

  // The click is only noted here. The press shows when OnGUI runs in the next frame, and the frame
  // after that must not report it again.
  painter->Click({buttons[1].x + 5, buttons[1].y + 5});
  EXPECT_TRUE(painter->OverButton({buttons[1].x + 5, buttons[1].y + 5}));
  Frames(1);
  EXPECT_EQ(panel->pressed, std::vector<std::string>{"Dance"});
  Frames(1);
  EXPECT_EQ(panel->pressed.size(), 1u) << "one click, one press";
}

}  // namespace
}  // namespace wm
