/*
 * Checks how canvas widgets receive presses and report them. A click is queued by screen position
 * or by object path and delivered when a frame runs, so tests call Frames before they look at the
 * result; direct calls such as Click and SetIsOn act at once. Bindings and listeners write to one
 * call log, which the tests compare as a list, so order and repeats count as well as presence. The
 * dropdown tests build on the same fixture with a full template, and the last ones check that
 * widget fields can be reached by name through the type registry.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_event_system.h"

namespace wm {
namespace {

// Points at the running fixture's log from SetUp to TearDown. A BindingTarget is called through
// reflected methods and has no link to the fixture, so it writes here. It is null at other times,
// so Hit and Flag need a live UiTest.
std::vector<std::string>* g_calls = nullptr;

// Target of scene bindings in these tests.
class BindingTarget : public Behaviour {
  WM_COMPONENT(BindingTarget, Behaviour)
  void Hit() { g_calls->push_back("binding"); }
  // The wording differs from the "true" and "false" that a value listener logs, so the log shows
  // which of the two ran first.
  void Flag(bool v) { g_calls->push_back(std::string("flag ") + (v ? "on" : "off")); }
  // Bindings look their method up by name. A method left out here could not be found by
  // FindMethod.
  static void Reflect(TypeInfo<BindingTarget>& t) {
    t.Method("Hit", &BindingTarget::Hit).Method("Flag", &BindingTarget::Flag);
  }
};

// The default rect for buttons, so buttons made without one overlap completely and draw order
// alone decides which is hit.
constexpr UiRect kSquare{0, 0, 100, 100};

class UiTest : public testing::EngineTest {
 protected:
  std::vector<std::string> calls;
  void SetUp() override {
    // The log is hooked up before the UI is installed, and TearDown unhooks it so that the pointer
    // does not outlive the fixture.
    g_calls = &calls;
    InstallUi(engine);
  }
  void TearDown() override { g_calls = nullptr; }

  Canvas* MakeCanvas(const std::string& name, int32_t sorting = 0) {
    auto* c = Make(name)->AddComponent<Canvas>();
    c->sortingOrder = sorting;
    return c;
  }
  // The button has no graphic, so the button's own rect is what a pointer hits. Its listener logs
  // the name, captured by copy because it outlives the call.
  Button* MakeButton(const std::string& name, GameObject* parent, UiRect rect = kSquare) {
    auto* b = Make(name, parent)->AddComponent<Button>();
    b->rect = rect;
    b->onClick.AddListener([this, name] { calls.push_back(name); });
    return b;
  }
  // Clears the log first, so the result holds the calls of this click and not those of earlier
  // ones. An empty result means that no logging handler ran.
  std::vector<std::string> ClickAt(Vector2 p) {
    calls.clear();
    engine.Service<UiEventSystem>().QueueClick(p);
    Frames(1);
    return calls;
  }
};

using Calls = std::vector<std::string>;

TEST_F(UiTest, TopmostWidgetTakesTheClickAndHiddenOnesAreSkipped) {
  Canvas* low = MakeCanvas("Low");
  Canvas* high = MakeCanvas("High");
  MakeButton("Under", &low->gameObject());
  Button* over = MakeButton("Over", &high->gameObject());
  Frames(1);

  EXPECT_EQ(ClickAt({50, 50}), Calls{"Over"}) << "later in scene order draws on top";
  EXPECT_EQ(ClickAt({150, 50}), Calls{}) << "outside every rect";

  high->SetEnabled(false);
  EXPECT_EQ(ClickAt({50, 50}), Calls{"Under"}) << "a disabled canvas hides its widgets";
  // Each change is undone before the next, so a result can be put down to one cause.
  high->SetEnabled(true);

  over->gameObject().SetActive(false);
  EXPECT_EQ(ClickAt({50, 50}), Calls{"Under"}) << "an inactive object is skipped";
  over->gameObject().SetActive(true);

  // Low now has 5 against High's 0, which outweighs being earlier in the scene.
  low->sortingOrder = 5;
  EXPECT_EQ(ClickAt({50, 50}), Calls{"Under"}) << "a higher sorting order beats scene order";
}

TEST_F(UiTest, GraphicsOnTopBlockOrPassClicks) {
  Canvas* canvas = MakeCanvas("C");
  Button* button = MakeButton("B", &canvas->gameObject());
  auto* label = Make("Label", &button->gameObject())->AddComponent<Text>();
  label->rect = {10, 10, 50, 20};
  auto* cover = Make("Cover", &canvas->gameObject())->AddComponent<Image>();
  // The cover reaches up to y 50 and the label from 10 to 30. The point (20,20) is therefore on
  // cover, label and button, while (50,80) is above the cover and on the button alone.
  cover->rect = {0, 0, 100, 50};
  Frames(1);

  EXPECT_EQ(ClickAt({20, 20}), Calls{}) << "an image with raycastTarget on top blocks the button";
  cover->raycastTarget = false;
  EXPECT_EQ(ClickAt({20, 20}), Calls{"B"}) << "the button's label passes the click to it";
  cover->raycastTarget = true;
  EXPECT_EQ(ClickAt({50, 80}), Calls{"B"});

  // A non-interactable widget on top still blocks: it is visibly there.
  Button* greyed = MakeButton("Greyed", &canvas->gameObject());
  // Greyed comes last in the scene and fills the same square, so it is what the pointer meets
  // first. It takes the click without acting on it, and B underneath hears nothing.
  greyed->interactable = false;
  EXPECT_EQ(ClickAt({50, 80}), Calls{});
}

TEST_F(UiTest, ClickRunsBindingsBeforeListenersAndSkipsListenersOfRemovedOwners) {
  GameObject* go = Make("Target");
  auto* target = go->AddComponent<BindingTarget>();
  auto* button = Make("B")->AddComponent<Button>();
  GameObject* owner = Make("Owner");

  button->onClick.AddListener([this] { calls.push_back("listener"); });
  // The second argument ties the listener to an object; once that object is destroyed, the
  // listener no longer runs.
  button->onClick.AddListener([this] { calls.push_back("owned"); }, owner);
  // Added after both listeners, yet expected to run before them: the order comes from the kind of
  // call and not from when it was added.
  button->onClick.persistentCalls.push_back({target, TypeOf<BindingTarget>().FindMethod("Hit"), false, {}});
  Frames(1);

  button->Click();
  EXPECT_EQ(calls, (Calls{"binding", "listener", "owned"}));

  calls.clear();
  engine.Destroy(owner);
  // The frame lets the destruction finish before the button is pressed again.
  Frames(1);
  button->Click();
  EXPECT_EQ(calls, (Calls{"binding", "listener"}));

  calls.clear();
  engine.Destroy(go);
  Frames(1);
  button->Click();
  EXPECT_EQ(calls, Calls{"listener"}) << "a binding whose target is gone is skipped";
}

TEST_F(UiTest, WidgetsThatCannotBePressedIgnoreClicksAndClickPathSaysWhy) {
  Canvas* canvas = MakeCanvas("HUD");
  Button* button = MakeButton("Start", &canvas->gameObject());
  Make("Plain", &canvas->gameObject());
  Frames(1);

  std::string why;
  // True means that the press was accepted and queued, not that it has happened. On refusal the
  // reason is written to why.
  ASSERT_TRUE(ClickPath(engine, "HUD/Start", &why)) << why;
  EXPECT_TRUE(calls.empty()) << "delivered in the UI phase, not at once";
  Frames(1);
  EXPECT_EQ(calls, Calls{"Start"});

  for (const char* missing : {"HUD/Nope", "HUD/Plain"}) EXPECT_FALSE(ClickPath(engine, missing, &why)) << missing;
  // Both paths fail, and why holds the reason of the last one. HUD/Plain exists but has no button,
  // so the order of the two paths matters for this line.
  EXPECT_NE(why.find("has no Button"), std::string::npos) << why;

  struct Case {
    const char* reason;
    // Passing true puts the obstacle in place and false takes it away. The switches below are
    // properties of being usable, which is why they receive !on.
    std::function<void(bool)> set;
  };
  const std::vector<Case> cases = {
      {"not interactable", [&](bool on) { button->interactable = !on; }},
      {"disabled", [&](bool on) { button->SetEnabled(!on); }},
      {"inactive", [&](bool on) { button->gameObject().SetActive(!on); }},
      {"the canvas on HUD is disabled", [&](bool on) { canvas->SetEnabled(!on); }},
  };
  for (const Case& c : cases) {
    calls.clear();
    c.set(true);
    EXPECT_FALSE(ClickPath(engine, "HUD/Start", &why)) << c.reason;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_TRUE(engine.log.Contains(why));
    // The same obstacle must also stop a pointer click on the button's square, not just a press by
    // path.
    engine.Service<UiEventSystem>().QueueClick({50, 50});
    Frames(1);
    EXPECT_TRUE(calls.empty()) << c.reason;
    c.set(false);
  }
  button->interactable = false;
  button->Click();
  EXPECT_TRUE(calls.empty()) << "a direct Click on a non-interactable button does nothing";
  button->interactable = true;

  // Queued while pressable, changed before the UI phase: dropped with a warning.
  calls.clear();
  ASSERT_TRUE(ClickPath(engine, "Start"));  // a bare name finds deeper objects too
  // The state is checked again at delivery, so a press accepted a moment ago can still be refused.
  button->interactable = false;
  Frames(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(engine.log.Contains("UI press dropped"));
}

TEST_F(UiTest, ToggleFiresOnChangeOnlyAndItsCheckmarkFollows) {
  GameObject* go = Make("Walk");
  auto* target = go->AddComponent<BindingTarget>();
  auto* background = Make("Background", go)->AddComponent<Image>();
  auto* check = Make("Checkmark", go)->AddComponent<Image>();
  auto* toggle = go->AddComponent<Toggle>();
  toggle->rect = kSquare;
  toggle->targetGraphic = background;
  toggle->graphic = check;
  // Gives a known starting state, so that the first SetIsOn(true) below is a real change.
  toggle->SetIsOnWithoutNotify(false);
  toggle->onValueChanged.persistentCalls.push_back({target, TypeOf<BindingTarget>().FindMethod("Flag"), false, {}});
  toggle->onValueChanged.AddValueListener([this](const Arg& v) { calls.push_back(ArgToString(v)); });
  Frames(1);
  EXPECT_FALSE(check->enabled());

  toggle->SetIsOn(true);
  toggle->SetIsOn(true);  // no change, no event
  // Two calls but one change, hence one entry from the binding and one from the listener. The
  // binding gets the new value as its argument.
  EXPECT_EQ(calls, (Calls{"flag on", "true"}));
  EXPECT_TRUE(check->enabled());

  calls.clear();
  // The pointer meets the background image, a child of the toggle's object, and the press goes up
  // to the toggle.
  engine.Service<UiEventSystem>().QueueClick({10, 10});  // lands on the background: the toggle flips
  Frames(1);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  EXPECT_EQ(calls, (Calls{"flag off", "false"}));

  calls.clear();
  // The events are skipped but the checkmark is still brought up to date. Otherwise a silently
  // restored setting would show the wrong state.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(check->enabled());
  EXPECT_EQ(toggle->targetGraphic.Get(), background);

  toggle->interactable = false;
  // The toggle is on at this point, so a press that got through would show up as off.
  toggle->Press();
  EXPECT_TRUE(toggle->isOn());
}

// Dropdown/Template/Viewport/Item{Background, Label}, as a scene lays it out.
class DropdownTest : public UiTest {
 protected:
  // Plain pointers to objects owned by the scene; SetUp fills them before each test.
  Dropdown* dropdown = nullptr;
  Text* caption = nullptr;
  Image* itemBackground = nullptr;
  std::vector<int> values;

  void SetUp() override {
    // The base setup has to come first, since it installs the UI and hooks up the log that the
    // widgets below rely on.
    UiTest::SetUp();
    Canvas* canvas = MakeCanvas("HUD");
    GameObject* go = Make("Objectives", &canvas->gameObject());
    dropdown = go->AddComponent<Dropdown>();
    dropdown->rect = {0, 500, 200, 40};
    caption = Make("Label", go)->AddComponent<Text>();
    GameObject* tmpl = Make("Template", go);
    GameObject* item = Make("Item", Make("Viewport", tmpl));
    // Made before the label so that it is the item's first child. The tests find background and
    // label in a row by the indexes 0 and 1.
    itemBackground = Make("Item Background", item)->AddComponent<Image>();
    itemBackground->rect = {0, 460, 200, 40};
    auto* label = Make("Item Label", item)->AddComponent<Text>();
    label->rect = {10, 465, 180, 30};
    // The template stays hidden; the list shows copies of it.
    tmpl->SetActive(false);
    dropdown->captionText = caption;
    dropdown->itemText = label;
    dropdown->itemTemplate = tmpl;
    dropdown->onValueChanged.AddValueListener([this](const Arg& v) { values.push_back(std::get<int32_t>(v)); });
    Frames(1);
  }
  // Returns row i of the open list, or null when no list is open. The index is not checked, so it
  // must be below the number of options.
  GameObject* Item(int i) {
    GameObject* l = dropdown->list();
    return l ? l->children()[static_cast<size_t>(i)].get() : nullptr;
  }
};

TEST_F(DropdownTest, OptionsAndValueClampAndOnlyChangesNotify) {
  dropdown->ClearOptions();
  dropdown->AddOptions(std::vector<std::string>{"Reach the car", "Drive home", "Park"});
  EXPECT_EQ(caption->text, "Reach the car");
  // The first option is already chosen, so this sends nothing. The next call moves to 1 and
  // notifies, 99 is clamped to 2 and notifies, and the second 99 is clamped to the current value
  // and stays silent: {1, 2}.
  dropdown->SetValue(0);
  dropdown->SetValue(dropdown->value() + 1);
  dropdown->SetValue(99);  // clamped to the last line
  dropdown->SetValue(99);
  EXPECT_EQ(values, (std::vector<int>{1, 2}));
  EXPECT_EQ(caption->text, "Park");

  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text, "");
  EXPECT_EQ(values.size(), 2u) << "clearing resets the choice without notice";
}

TEST_F(DropdownTest, ShownListCopiesTheRestyledTemplateAndClosesOnChoiceOrOutsideTap) {
  dropdown->AddOptions(std::vector<std::string>{"First", "Second"});
  // The restyling chain a game component uses: label -> its parent (the item) -> first child -> image.
  Text* label = dropdown->itemText.Get();
  ASSERT_NE(label, nullptr);
  GameObject* entry = label->gameObject().parent();
  Image* background = entry->children().front()->GetComponent<Image>();
  ASSERT_EQ(background, itemBackground);
  Sprite* sp = engine.Service<AssetLibrary>().GetOrCreate<Sprite>("objective_bg");
  // Set on the template before Show, because the rows are copies and take their look from it when
  // they are made.
  background->sprite = sp;

  dropdown->Show();
  ASSERT_TRUE(dropdown->IsExpanded());
  ASSERT_EQ(dropdown->list()->children().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    GameObject* row = Item(i);
    EXPECT_TRUE(row->activeInHierarchy());
    EXPECT_EQ(row->children()[0]->GetComponent<Image>()->sprite.Get(), sp) << i;
    EXPECT_EQ(row->children()[1]->GetComponent<Text>()->text, i == 0 ? "First" : "Second");
  }
  // The first row keeps the template's y of 460, and the next is one row height of 40 lower, at
  // 420.
  EXPECT_EQ(Item(1)->children()[0]->GetComponent<Image>()->rect.y, 420) << "items stack downward";
  GameObject* firstList = dropdown->list();
  dropdown->Show();
  EXPECT_EQ(dropdown->list(), firstList) << "showing an open list does nothing";

  // Pick the second line by pointer: value changes, the list closes and goes at the end of the frame.
  engine.Service<UiEventSystem>().QueueClick({100, 440});
  // The queued point has y 440, inside the second row, which spans 420 to 460.
  Frames(1);
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_FALSE(dropdown->IsExpanded());
  // What remains is the caption label and the template; the open list was a third child.
  EXPECT_EQ(dropdown->gameObject().transform().childCount(), 2) << "the closed list is removed";

  // A tap outside an open list closes it and reaches nothing else.
  Button* behind = MakeButton("Behind", nullptr, {500, 0, 100, 100});
  dropdown->Show();
  Frames(1);
  // The tap lands on Behind but is used up by closing the list. The same tap repeated below goes
  // through, as no list is open any more.
  EXPECT_EQ(ClickAt({550, 50}), Calls{});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(ClickAt({550, 50}), Calls{"Behind"});
  (void)behind;

  // Pressing the dropdown itself opens the list; headless drivers press items by path.
  ASSERT_TRUE(ClickPath(engine, "HUD/Objectives"));
  Frames(1);
  ASSERT_TRUE(dropdown->IsExpanded());
  // The list is a child of the dropdown, and a row's name is made of its index and text. Drivers
  // that press by path depend on these names.
  ASSERT_TRUE(ClickPath(engine, "HUD/Objectives/Dropdown List/Item 0: First"));
  Frames(1);
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_FALSE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, HiddenWhenDisabledAndShowNeedsAnInteractableDropdown) {
  dropdown->AddOptions(std::vector<std::string>{"Only"});
  dropdown->Show();
  // Disabling closes the list at once, with no frame in between.
  dropdown->SetEnabled(false);
  EXPECT_FALSE(dropdown->IsExpanded());
  dropdown->Show();
  EXPECT_FALSE(dropdown->IsExpanded());
  dropdown->SetEnabled(true);
  dropdown->interactable = false;
  dropdown->Show();
  EXPECT_FALSE(dropdown->IsExpanded());
  dropdown->interactable = true;
  dropdown->Show();
  EXPECT_TRUE(dropdown->IsExpanded());  // left open: the engine's shutdown closes it
}

TEST_F(UiTest, FillAmountReadsClampedHoweverItWasSet) {
  auto* bar = Make("TimeBar")->AddComponent<Image>();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN needs handling of its own: comparisons with it are false, so a plain clamp would pass it
  // through. It has to read as 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::pair<float, float>> cases = {{0.25f, 0.25f}, {-0.5f, 0}, {1.5f, 1},
                                                      {inf, 1},       {-inf, 0},  {nan, 0}};
  for (auto [in, out] : cases) {
    bar->SetFillAmount(in);
    // Exact comparison works because 0, 0.25 and 1 are represented exactly in a float.
    EXPECT_EQ(bar->fillAmount(), out) << in;
  }
  // A scene file writes the field itself.
  RegisterUiTypes();
  const FieldInfo* f = Registry::Global().Find("Image")->FindField("fillAmount");
  // An ASSERT, because the field's address is written through next.
  ASSERT_NE(f, nullptr);
  *static_cast<float*>(f->address(static_cast<Component*>(bar))) = 7;
  // The 7 went straight into memory past SetFillAmount, so the clamping has to happen on reading.
  EXPECT_EQ(bar->fillAmount(), 1);
}

TEST(UiRegistry, SceneFilesSeeEveryWidgetAndItsFields) {
  // The registry is global and several tests register the same types, so a repeated call must do
  // no harm.
  RegisterUiTypes();
  const Registry& r = Registry::Global();
  for (const char* type : {"Canvas", "Image", "Text", "Button", "Toggle", "Dropdown", "DropdownItem"})
    ASSERT_NE(r.Find(type), nullptr) << type;
  const std::vector<std::pair<const char*, const char*>> fields = {
      {"Image", "rect"},        {"Image", "sprite"},        {"Image", "raycastTarget"}, {"Text", "text"},
      {"Button", "onClick"},    {"Button", "interactable"}, {"Toggle", "isOn"},         {"Toggle", "graphic"},
      {"Dropdown", "template"}, {"Dropdown", "options"},    {"Dropdown", "value"},      {"Canvas", "sortingOrder"}};
  // The types were asserted above, so the result of Find can be dereferenced. The names are those
  // that scene files use, not necessarily the members' own: "template" is a C++ keyword, so the
  // member behind it has to be called something else.
  for (auto [type, field] : fields) EXPECT_NE(r.Find(type)->FindField(field), nullptr) << type << "." << field;
  // A reference kind means that the field points to another object and does not hold a value of
  // its own.
  EXPECT_EQ(r.Find("Dropdown")->FindField("template")->type->kind, FieldKind::Reference);
}

}  // namespace
}  // namespace wm
