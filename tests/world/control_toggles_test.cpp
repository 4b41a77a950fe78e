// The objectives popup that keeps its list open, the animation preview panel,
// and the sit-in button toggle.

#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/install.h"
#include "platform/scene/assets.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_event_system.h"
#include "tests/engine_fixture.h"
#include "world/ControlObjectives.h"
#include "world/ControlsShift.h"
#include "world/PlayGUI.h"

namespace wm {
namespace {

using testing::EngineTest;

class ObjectivesPopupTest : public EngineTest {
 protected:
  void SetUp() override {
    InstallEngineModules(engine);
    sprite = engine.Service<AssetLibrary>().GetOrCreate<Sprite>("objective_bg");
    popup = Make("ObjectivesPopup", &Make("PopCanvas")->AddComponent<Canvas>()->gameObject());
    GameObject* listObject = Make("ObjectiveList", popup);
    list = listObject->AddComponent<Dropdown>();
    // The list covers x 0 to 200 and y 500 to 540, and the template entry the 40 units beside it,
    // so a click at (900, 50) misses both.
    list->rect = {0, 500, 200, 40};
    GameObject* tmpl = Make("Template", listObject);
    GameObject* item = Make("Item", Make("Viewport", tmpl));
    // Must be made before the label: the first child of an entry is taken as its background, both
    // by the popup and by EntrySprite.
    background = Make("Item Background", item)->AddComponent<Image>();
    background->rect = {0, 460, 200, 40};
    auto* label = Make("Item Label", item)->AddComponent<Text>();
    label->rect = {10, 465, 180, 30};
    tmpl->SetActive(false);
    list->itemText = label;
    list->itemTemplate = tmpl;
    list->AddOptions(std::vector<std::string>{"Reach the car", "Drive home"});
    objectives = popup->AddComponent<ControlObjectives>();
    objectives->ObjectiveList = list;
    objectives->sp = sprite;
  }
  // Needs an open list, an index within its entries and an Image on the entry's first child; none
  // of these is checked.
  Sprite* EntrySprite(int i) const {
    return list->list()->children()[static_cast<size_t>(i)]->children()[0]->GetComponent<Image>()->sprite.Get();
  }

  Sprite* sprite = nullptr;
  GameObject* popup = nullptr;
  Dropdown* list = nullptr;
  Image* background = nullptr;
  ControlObjectives* objectives = nullptr;
};

TEST_F(ObjectivesPopupTest, RestylesTheEntriesOnceAndReopensTheListUntilClosed) {
  Frames(1);
  ASSERT_TRUE(list->IsExpanded());
  // The template's own background is changed as well as the entries, so lists opened later are
  // built with the sprite already in place.
  EXPECT_EQ(background->sprite.Get(), sprite);
  EXPECT_EQ(EntrySprite(0), sprite);
  EXPECT_EQ(EntrySprite(1), sprite);

  // A tap outside closes the list in the UI phase; the popup's update opens it again.
  GameObject* before = list->list();
  // The click is only queued here; the next frame delivers it, closes the list and then lets the
  // popup reopen it.
  engine.Service<UiEventSystem>().QueueClick({900, 50});
  Frames(1);
  EXPECT_TRUE(list->IsExpanded());
  EXPECT_NE(list->list(), before) << "a fresh list, not the closed one";
  // A choice closes it too.
  ASSERT_TRUE(ClickPath(engine, "PopCanvas/ObjectivesPopup/ObjectiveList/Dropdown List/Item 1: Drive home"));
  // Choosing an entry closes the list at once, and this frame gives the popup its turn to reopen
  // it. Indexes count from 0, so "Drive home" is 1.
  Frames(1);
  EXPECT_EQ(list->value(), 1);
  EXPECT_TRUE(list->IsExpanded());

  // The popup itself has to be inactive afterwards, because an active one opens its list again on
  // the next update.
  objectives->closeObjectivePopUp();
  Frames(1);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_FALSE(list->IsExpanded()) << "the list goes with its popup";

  // Opened again: the list opens, and the restyling is not repeated.
  background->sprite = nullptr;
  // The background was emptied just before, so a sprite found on it after this frame would mean
  // the restyling had run twice.
  popup->SetActive(true);
  Frames(1);
  EXPECT_TRUE(list->IsExpanded());
  EXPECT_EQ(background->sprite.Get(), nullptr);
}

TEST_F(ObjectivesPopupTest, AnEntryWithoutABackgroundIsReportedAndTheListStillOpens) {
  // With the background moved out, the entry's first child has no Image. That must cost only the
  // restyling, not the opening of the list.
  background->gameObject().transform().SetParent(nullptr);  // the label is now the entry's first child
  Frames(1);
  EXPECT_TRUE(engine.log.Contains("ControlObjectives.Start"));
  EXPECT_TRUE(list->IsExpanded());
}

class PlayGuiTest : public EngineTest {
 protected:
  void SetUp() override { InstallEngineModules(engine); }

  Animation* Model(const std::string& name) {
    auto* a = Make(name)->AddComponent<Animation>();
    a->AddClip("idle0");
    for (const char* clip : {"Wave", "Dance", "Bow"}) a->AddClip(clip);
    a->clip = "idle0";
    // The idle is already playing when the panel starts, as on a model in a scene, so the panel
    // has to move a running clip to a lower layer.
    a->Play("idle0");
    return a;
  }
  PlayGUI* Panel(const std::vector<Animation*>& models) {
    auto* p = Make("Preview")->AddComponent<PlayGUI>();
    for (Animation* m : models) p->transforms.push_back(&m->transform());
    // A caption is also the name of the clip its button plays, so these must match the clips added
    // in Model.
    p->GUIContents = {GuiContent("Wave"), GuiContent("Dance"), GuiContent("Bow")};
    return p;
  }
  // Flattens each recorded item to kind:caption:style:depth. "BeginVertical::box:0" is a group
  // without a caption in the box style at the outer level, and "Button:Wave::1" a button without a
  // style inside it.
  std::vector<std::string> Drawn() {
    std::vector<std::string> seen;
    for (const GuiItem& i : RecordedGui(engine))
      seen.push_back(std::string(GuiItemKindName(i.kind)) + ":" + i.caption + ":" + i.style + ":" +
                     std::to_string(i.depth));
    return seen;
  }
};

TEST_F(PlayGuiTest, ThreeCaptionsDrawOneBoxedColumnAndAPressPlaysItsClipOnEveryModelAboveIdle) {
  Animation* a = Model("ModelA");
  Animation* b = Model("ModelB");
  Panel({a, b});
  Frames(1);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"BeginVertical::box:0", "Button:Wave::1", "Button:Dance::1",
                                               "Button:Bow::1", "EndVertical:::0"}));
  // Layer -1 lies below the default layer 0, where the other clips play, so starting one of them
  // does not stop the idle.
  for (Animation* m : {a, b}) EXPECT_EQ(m->State("idle0")->layer, -1);

  // The press takes effect when the panel draws its buttons in the next frame, hence the frame
  // before the checks.
  ASSERT_TRUE(PressGuiButton(engine, "Dance"));
  Frames(1);
  for (Animation* m : {a, b}) {
    SCOPED_TRACE(m->gameObject().name);
    EXPECT_TRUE(m->IsPlaying("Dance"));
    EXPECT_EQ(m->State("Dance")->layer, 0);
    EXPECT_TRUE(m->IsPlaying("idle0")) << "the idle plays on below";
    EXPECT_FALSE(m->IsPlaying("Wave"));
  }
  ASSERT_TRUE(PressGuiButton(engine, "Bow"));
  Frames(1);
  // Dance and Bow share layer 0, so starting Bow stops Dance.
  EXPECT_TRUE(a->IsPlaying("Bow"));
  EXPECT_FALSE(a->IsPlaying("Dance")) << "a clip replaces the one on its own layer";
}

TEST_F(PlayGuiTest, WithoutModelsTheButtonsDrawAndPlayNothing) {
  Panel({});
  Frames(1);
  ASSERT_TRUE(PressGuiButton(engine, "Wave"));
  Frames(1);
  // The start of the group, three buttons and its end; an empty model list does not change what is
  // drawn.
  EXPECT_EQ(Drawn().size(), 5u);
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
}

// No frame is run, so both calls have to act at once. The repeated calls show that each sets a
// state and does not flip it.
TEST(ControlsShiftTest, ShowAndHideAreIdempotent) {
  Engine engine;
  auto* button = engine.CreateGameObject("SitIn")->AddComponent<Button>();
  auto* shift = engine.CreateGameObject("Controls")->AddComponent<ControlsShift>();
  shift->SitIn = button;
  shift->ShowButton();
  shift->ShowButton();
  EXPECT_TRUE(button->gameObject().activeSelf());
  shift->HideButton();
  shift->HideButton();
  EXPECT_FALSE(button->gameObject().activeSelf());
}

}  // namespace
}  // namespace wm
