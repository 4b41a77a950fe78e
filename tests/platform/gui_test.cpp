/*
 * Runs a component that draws buttons with immediate-mode calls and checks what the GUI pass
 * records, which presses it hands back and which mistakes it counts. A press is queued from
 * outside with PressGuiButton; the next frame runs OnGUI, where the button with that caption
 * returns true. The tests then read the recorded items, the component's own list of presses and
 * the log. They change the shared column's flags between frames to unbalance its groups.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/ui/gui.h"
#include "platform/ui/gui_service.h"
#include "platform/ui/ui_event_system.h"

namespace wm {
namespace {

// A column of buttons, like an animation preview panel.
class ButtonColumn : public Behaviour {
  WM_COMPONENT(ButtonColumn, Behaviour)
  std::vector<GuiContent> contents;
  // Never cleared, so a press delivered twice shows up as a second entry.
  std::vector<std::string> pressed;
  bool closeGroup = true;
  int extraEnds = 0;
  void OnGUI() override {
    Gui::BeginVertical("box");
    for (auto& c : contents)
      if (Gui::Button(c)) pressed.push_back(c.text);
    if (closeGroup) Gui::EndVertical();
    // Each extra call closes a group that was never opened; closeGroup = false gives the opposite
    // mistake, a group left open.
    for (int i = 0; i < extraEnds; ++i) Gui::EndVertical();
    Gui::Label({10, 10, 800, 100}, "Press ''F'' key to Get In");
  }
  static void Reflect(TypeInfo<ButtonColumn>& t) { t.Field("contents", &ButtonColumn::contents); }
};

class GuiTest : public testing::EngineTest {
 protected:
  ButtonColumn* column = nullptr;
  void SetUp() override {
    InstallUi(engine);
    column = Make("Preview")->AddComponent<ButtonColumn>();
    // The contents are set before the first frame, so even the fixture's own pass draws all three
    // buttons.
    column->contents = {GuiContent("Wave"), GuiContent("Dance"), GuiContent("Bow")};
    Frames(1);
  }
};

TEST_F(GuiTest, PressedButtonReturnsTrueOnceAndThePassIsRecordedInOrder) {
  ASSERT_TRUE(PressGuiButton(engine, "Dance"));
  EXPECT_TRUE(column->pressed.empty()) << "presses count in the next GUI pass";
  Frames(1);
  EXPECT_EQ(column->pressed, std::vector<std::string>{"Dance"});
  Frames(2);
  EXPECT_EQ(column->pressed, std::vector<std::string>{"Dance"}) << "exactly once";

  // The list holds one pass, not a history: four passes have run by now, yet only six items are
  // expected.
  const auto& items = RecordedGui(engine);
  std::vector<std::string> seen;
  for (auto& i : items) seen.push_back(std::string(GuiItemKindName(i.kind)) + ":" + i.caption + ":" + i.style);
  EXPECT_EQ(seen, (std::vector<std::string>{"BeginVertical::box", "Button:Wave:", "Button:Dance:", "Button:Bow:",
                                            "EndVertical::", "Label:Press ''F'' key to Get In:"}));
  // Item 1 is the first button, inside the vertical group; item 5 is the label, drawn after the
  // group has closed.
  EXPECT_EQ(items[1].depth, 1);
  EXPECT_EQ(items[5].depth, 0);
  EXPECT_EQ(items[5].rect.width, 800);

  PressGuiButton(engine, "Missing");
  Frames(2);
  auto* rec = engine.Service<GuiService>().recorder();
  EXPECT_EQ(rec->unclaimedPresses, std::vector<std::string>{"Missing"}) << "dropped after one pass";
}

TEST_F(GuiTest, UnbalancedGroupsAreReportedOnceAndClosed) {
  column->closeGroup = false;
  Frames(3);
  const auto& items = RecordedGui(engine);
  ASSERT_FALSE(items.empty());
  // OnGUI's last call is Label, so a closing item at the back must have been added by the pass
  // itself.
  EXPECT_EQ(items.back().kind, GuiItemKind::EndVertical) << "the open group is closed at the end of the pass";
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 1);

  column->closeGroup = true;
  column->extraEnds = 1;
  Frames(2);
  EXPECT_TRUE(engine.log.Contains("EndVertical without a matching BeginVertical"));
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 2);
  // Every faulty pass counts, three with an open group and two with an extra end, while the log
  // gained just one line for each kind.
  EXPECT_EQ(engine.Service<GuiService>().mistakes, 5);
}

TEST_F(GuiTest, CallsOutsideTheGuiPassDoNothing) {
  PressGuiButton(engine, "Wave");
  // The stray call must not use up the queued press, which the next pass still has to deliver.
  EXPECT_FALSE(Gui::Button("Wave")) << "not inside OnGUI";
  EXPECT_TRUE(engine.log.Contains("called outside OnGUI"));
  Frames(1);
  EXPECT_EQ(column->pressed, std::vector<std::string>{"Wave"}) << "the press still reaches the pass";
}

}  // namespace
}  // namespace wm
