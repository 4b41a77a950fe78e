/*
 * Runs scene files through checking, building and waking, using small components declared here
 * that cover the kinds of field and operation a file can set. JSON text or files in a scratch
 * folder are registered as scenes and loaded; the tests then compare the live objects, the exact
 * log text and the recorded order of lifecycle hooks. The components must be in the global
 * registry before a load, which a static initialiser takes care of. Hook calls travel through one
 * global pointer that the fixture sets for the length of a test. A refused file must leave the
 * engine without new objects, components or assets.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/scene/scene_file.h"
#include "platform/ui/ui_event.h"

namespace wm {
namespace {

// The namespaces close right after this enum because WM_ENUM is used at global scope and names it
// as wm::SfMode.
enum class SfMode { Off, Steady, Blink };

}  // namespace
}  // namespace wm

// These names are what a scene file writes and what error messages list. A file may also give the
// number: 1 loads as Steady, while 7 is refused because no member has that value.
WM_ENUM(wm::SfMode, {"Off", 0}, {"Steady", 1}, {"Blink", 2})

namespace wm {
namespace {

using testing::EngineTest;

// Points to the running test's list and does not own it. It is null outside SceneFileTest, and
// then hooks are not recorded.
std::vector<std::string>* g_hooks = nullptr;

// A nested record, used both as a single field and as a list element. Keys left out keep the
// defaults below, so {"min": 2} gives min 2 and max 1.
struct SfRange {
  // Appears in messages about bad keys, such as "unknown field 'lo' on record 'SfRange'".
  static constexpr const char* kTypeName = "SfRange";
  float min = 0, max = 1;
  static void Reflect(RecordInfo<SfRange>& r) { r.Field("min", &SfRange::min).Field("max", &SfRange::max); }
};

// Carries scalars, an enum, vectors, colours, lists, a record and references to objects,
// components, assets and templates, so one component exercises the reading and checking of each of
// these kinds.
class SfLamp : public Behaviour {
  WM_COMPONENT(SfLamp, Behaviour)
  bool on = false;
  // Integers are strict: 1.5 in a file is an error, not a value rounded to 1.
  int32_t level = 0;
  float brightness = 1;
  std::string label;
  SfMode mode = SfMode::Off;
  Vector3 offset;
  Quaternion turn;
  // Channels here are fractions from 0 to 1, while rgba below takes integers from 0 to 255; a
  // value outside its range is an error at the index of that channel.
  Color tint;
  Color32 rgba;
  std::vector<int32_t> steps;
  std::vector<SfRange> ranges;
  SfRange range;
  // Takes a plain object path. Naming a component, as in "P:Transform", is an error here, whereas
  // anchor accepts "Lamp/Bulb:Transform".
  Ref<GameObject> target;
  Ref<Transform> anchor;
  Ref<SfLamp> partner;
  // Elements are resolved one by one, so a bad path is reported with its index, and null is a
  // valid element that stays in the list.
  std::vector<Ref<SfLamp>> others;
  Ref<Sprite> icon;
  Ref<AudioClip> clip;
  Ref<Template> prefab;
  float litFor = 0;  // kept while the game runs

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // Records the object's path and the hook, for example "Lamp/Bulb.Awake", so one list shows the
  // order across the whole scene.
  void Note(const char* hook) {
    if (g_hooks) g_hooks->push_back(gameObject().Path() + "." + hook);
  }
  // The strings are the keys a scene file uses. A key that is not declared is an error, with a
  // suggestion when a declared name is close: "brightnes" leads to "brightness".
  static void Reflect(TypeInfo<SfLamp>& t) {
    t.Field("on", &SfLamp::on).Field("level", &SfLamp::level).Field("brightness", &SfLamp::brightness);
    t.Field("label", &SfLamp::label).Field("mode", &SfLamp::mode).Field("offset", &SfLamp::offset);
    t.Field("turn", &SfLamp::turn).Field("tint", &SfLamp::tint).Field("rgba", &SfLamp::rgba);
    t.Field("steps", &SfLamp::steps).Field("ranges", &SfLamp::ranges).Field("range", &SfLamp::range);
    t.Field("target", &SfLamp::target).Field("anchor", &SfLamp::anchor).Field("partner", &SfLamp::partner);
    t.Field("others", &SfLamp::others).Field("icon", &SfLamp::icon).Field("clip", &SfLamp::clip);
    // Declaring litFor as a run-time field makes a file that sets it fail with a message saying
    // that the game keeps it, instead of calling the field unknown.
    t.Field("prefab", &SfLamp::prefab).RunTimeField("litFor", &SfLamp::litFor);
  }
};

// Adds nothing to its base; it shows that a reference declared for SfLamp also accepts a component
// of a derived type.
class SfBigLamp : public SfLamp {
  WM_COMPONENT(SfBigLamp, SfLamp)
};

// The receiving end of event bindings: each operation appends its name and argument to a list, so
// a test can check which calls arrived, in which order and with which converted values.
class SfPanel : public Behaviour {
  WM_COMPONENT(SfPanel, Behaviour)
  UiEvent onClick;
  std::vector<std::string> got;
  void SetLevel(int32_t v) { got.push_back("SetLevel " + std::to_string(v)); }
  void Say(std::string s) { got.push_back("Say " + s); }
  // std::to_string prints a float with six decimals, so the integer 2 in a file shows up as "Scale
  // 2.000000".
  void Scale(float f) { got.push_back("Scale " + std::to_string(f)); }
  void Toggle(bool b) { got.push_back(std::string("Toggle ") + (b ? "on" : "off")); }
  // A binding may pass null for an object argument, so the pointer is tested before its path is
  // read.
  void Pick(GameObject* go) { got.push_back("Pick " + (go ? go->Path() : std::string("null"))); }
  void Ping() { got.push_back("Ping"); }
  // Registered so that the name is found, yet a binding that calls it is refused: it takes two
  // arguments and a binding passes at most one.
  void Both(int32_t v, std::string s) { got.push_back("Both " + std::to_string(v) + " " + s); }
  static void Reflect(TypeInfo<SfPanel>& t) {
    t.Field("onClick", &SfPanel::onClick);
    // The method names are the last part of a binding's call, as in "P:SfPanel.SetLevel"; the
    // parameter types decide which "arg" values are accepted.
    t.Method("SetLevel", &SfPanel::SetLevel).Method("Say", &SfPanel::Say).Method("Scale", &SfPanel::Scale);
    t.Method("Toggle", &SfPanel::Toggle).Method("Pick", &SfPanel::Pick).Method("Ping", &SfPanel::Ping);
    t.Method("Both", &SfPanel::Both);
  }
};

// A second class claiming SfPanel's scene-file name.
class SfPanelImpostor : public Behaviour {
  // This type stays out of the registration below, because the global registry would throw on a
  // second type under the name "SfPanel".
  WM_COMPONENT_NAMED(SfPanelImpostor, Behaviour, "SfPanel")
};

// The initialiser of this constant does the work: it runs during static initialisation, so the
// three types are known before the tests start. The value itself carries no information.
const bool kRegistered = [] {
  Registry::Global().Register<SfLamp>();
  Registry::Global().Register<SfBigLamp>();
  Registry::Global().Register<SfPanel>();
  return true;
}();

// Gives each test its own hook list and short ways to load a scene from text and to find objects
// in it.
class SceneFileTest : public EngineTest {
 protected:
  std::vector<std::string> hooks;
  void SetUp() override { g_hooks = &hooks; }
  // Runs before the fixture's list is destroyed, so a hook that fires later finds null instead of
  // a dangling pointer.
  void TearDown() override { g_hooks = nullptr; }

  // Registers and loads at once under the fixed name "T". Repeated calls in one test replace the
  // source, and the label is what error messages begin with.
  bool Load(const std::string& json, const std::string& label = "t.json") {
    engine.scenes.Register("T", SceneFileSource::FromText(json, label));
    return engine.scenes.LoadSceneNow("T");
  }
  // Looks only in the active scene, so it finds nothing from a scene that failed to load.
  GameObject* At(const std::string& path) { return engine.scenes.activeScene().Find(path); }
};

TEST(RegistryTest, OneNamePerTypeAndRegisteringAgainIsHarmless) {
  // A local registry keeps the clash of names away from the global one that the other tests use.
  Registry r;
  r.Register<SfPanel>();
  EXPECT_NO_THROW(r.Register<SfPanel>());
  // Confirms that the two types really share a name; without that, the attempt below would not
  // test a clash.
  EXPECT_STREQ(TypeOf<SfPanelImpostor>().name.c_str(), "SfPanel");
  try {
    r.Register<SfPanelImpostor>();
    // Reached only if Register did not throw, which would otherwise let the test pass silently.
    ADD_FAILURE() << "a second type under one name was accepted";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("'SfPanel'"), std::string::npos) << e.what();
  }
  // The refused registration must leave the first type in place under the name.
  EXPECT_EQ(r.Find("SfPanel"), &TypeOf<SfPanel>());
}

// A lamp object with one component holding `fields`, plus a panel and two objects named "B".
std::string OneLamp(const std::string& fields, const std::string& extraObjects = "") {
  // Pass the fields without a leading comma, since one is added when they are not empty; extra
  // objects must start with their own comma. Pointers in the tests rely on this layout: the lamp
  // is at /objects/0/components/0, the two objects named "B" are at 1 and 2, "P" is at 3 and the
  // first extra object is at 4.
  return R"({"objects": [ {"name": "A", "components": [ {"type": "SfLamp")" + (fields.empty() ? "" : ", " + fields) +
         R"(} ]}, {"name": "B", "components": [{"type": "SfPanel"}]}, {"name": "B"},
         {"name": "P", "components": [{"type": "SfPanel"}]})" +
         extraObjects + "]}";
}

// A load collects the errors of the whole file instead of stopping at the first. Order matters:
// values of the wrong JSON kind are found while reading, and names of assets, templates and
// objects are resolved afterwards. So "clip": 5 is reported ahead of the unknown "asset:nothing",
// although "icon" comes first in the text.
TEST_F(SceneFileTest, BrokenFilesReportEveryErrorAndLoadNothing) {
  const std::string lamp = "t.json:/objects/0/components/0/";
  const std::string panel = "t.json:/objects/3/components/0/onClick/0/";
  // The errors are complete lines in the expected order. Those about a component give the JSON
  // pointer, then the object's path, then mostly the type and field:
  // /objects/0/children/0/children/0/components/0/brightnes belongs to Level3/School/Door and
  // SfLamp.brightnes.
  struct Case {
    std::string json;
    std::vector<std::string> errors;
  } cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope", "x": 1}]}]})",
       {"t.json:/objects/0/components/0/type: A: unknown component type 'Nope'"}},
      {R"({"objects": [{"name": "Level3", "children": [{"name": "School", "children": [{"name": "Door",
          "components": [{"type": "SfLamp", "brightnes": 1}, {"type": "SfLmp"}]}]}]}]})",
       {"t.json:/objects/0/children/0/children/0/components/0/brightnes: Level3/School/Door: SfLamp.brightnes: "
        "unknown field 'brightnes' on type 'SfLamp' (did you mean 'brightness'?)",
        "t.json:/objects/0/children/0/children/0/components/1/type: Level3/School/Door: "
        "unknown component type 'SfLmp' (did you mean 'SfLamp'?)"}},
      {OneLamp(R"("trigger": 1)"), {lamp + "trigger: A: SfLamp.trigger: unknown field 'trigger' on type 'SfLamp'"}},
      {OneLamp(R"("litFor": 1)"),
       {lamp + "litFor: A: SfLamp.litFor: field 'litFor' on type 'SfLamp' is kept by the game while it runs; scene "
               "files do not set it"}},
      {OneLamp("", R"(, {"name": "Q", "components": [{"type": "SfPanel", "onClick": [{"call": "P:SfPanel.Both"}]}]})"),
       {"t.json:/objects/4/components/0/onClick/0/call: Q: SfPanel.onClick: operation 'SfPanel.Both' takes 2 "
        "arguments; a binding passes at most one"}},
      {OneLamp(R"("level": 1.5, "on": "yes", "brightness": "x", "label": 3)"),
       {lamp + "level: A: SfLamp.level: expected int, got number", lamp + "on: A: SfLamp.on: expected bool, got string",
        lamp + "brightness: A: SfLamp.brightness: expected float, got string",
        lamp + "label: A: SfLamp.label: expected string, got integer"}},
      {OneLamp(R"("mode": "Flash")"),
       {lamp + "mode: A: SfLamp.mode: 'Flash' is not a member of enum 'SfMode' (members: Off=0 Steady=1 Blink=2)"}},
      {OneLamp(R"("mode": 7)"),
       {lamp + "mode: A: SfLamp.mode: 7 is not a value of enum 'SfMode' (members: Off=0 Steady=1 Blink=2)"}},
      {OneLamp(R"("offset": [1, 2], "tint": [2, 0, 0, 1], "rgba": [300, 0, 0, 255])"),
       {lamp + "offset: A: SfLamp.offset: expected Vector3 [x, y, z], got an array of 2",
        lamp + "tint/0: A: SfLamp.tint: colour channel must be 0..1",
        lamp + "rgba/0: A: SfLamp.rgba: expected an integer 0..255, got integer"}},
      {OneLamp(R"("steps": [1, "x"], "range": {"lo": 1}, "ranges": [{"max": true}])"),
       {lamp + "steps/1: A: SfLamp.steps: expected int, got string",
        lamp + "range/lo: A: SfLamp.range: unknown field 'lo' on record 'SfRange'",
        lamp + "ranges/0/max: A: SfLamp.ranges: expected float, got bool"}},
      {OneLamp(R"("target": "Nobody", "anchor": "B", "others": ["A/Nope"])"),
       {lamp + "target: A: SfLamp.target: no object at path 'Nobody'",
        lamp + "anchor: A: SfLamp.anchor: path 'B' finds 2 objects",
        lamp + "others/0: A: SfLamp.others: no object at path 'A/Nope'"}},
      {OneLamp(R"("partner": "P:SfPanel", "target": "P:Transform", "others": ["P"], "icon": "P")"),
       {lamp + "partner: A: SfLamp.partner: 'P:SfPanel' is a SfPanel; the field needs a SfLamp",
        lamp + "target: A: SfLamp.target: 'P:Transform' is a Transform; the field needs a GameObject",
        lamp + "others/0: A: SfLamp.others: object 'P' has no component 'SfLamp'",
        lamp + "icon: A: SfLamp.icon: 'P' is an object path; the field needs a Sprite asset (\"asset:name\")"}},
      {OneLamp(R"("icon": "asset:nothing", "prefab": "template:Missing", "target": "asset:x", "clip": 5)"),
       {lamp + "clip: A: SfLamp.clip: expected a reference (a path, \"asset:name\", \"template:Name\" or null), got "
               "integer",
        lamp + "icon: A: SfLamp.icon: unknown asset 'nothing' of kind Sprite",
        lamp + "prefab: A: SfLamp.prefab: unknown template 'Missing'",
        lamp + "target: A: SfLamp.target: 'asset:x' is an asset; the field needs a GameObject"}},
      {OneLamp("", R"(, {"name": "Q", "components": [{"type": "SfPanel", "onClick": [
            {"call": "P:SfPanel.Explode"}, {"call": "P:SfPanel.SetLevel", "arg": "three"},
            {"call": "P:SfPanel.Ping", "arg": 1}, {"call": "P:SfLamp.Ping"}, {"call": "P.Ping"},
            {"call": "P:SfPanel.Pick", "arg": "Gone"}, {"call": "P:SfPanel.Say", "arg": "ok", "when": 1}]}]})"),
       {"t.json:/objects/4/components/0/onClick/6/when: Q: SfPanel.onClick: unknown key 'when' on binding (it has "
        "call, arg)",
        "t.json:/objects/4/components/0/onClick/0/call: Q: SfPanel.onClick: unknown operation 'Explode' on type "
        "'SfPanel'",
        "t.json:/objects/4/components/0/onClick/1/arg: Q: SfPanel.onClick: operation 'SfPanel.SetLevel' takes an int "
        "argument, got string",
        "t.json:/objects/4/components/0/onClick/2/arg: Q: SfPanel.onClick: operation 'SfPanel.Ping' takes no argument",
        "t.json:/objects/4/components/0/onClick/3/call: Q: SfPanel.onClick: object 'P' has no component 'SfLamp'",
        "t.json:/objects/4/components/0/onClick/4/call: Q: SfPanel.onClick: call 'P.Ping' must look like "
        "'Path:Type.Operation'",
        "t.json:/objects/4/components/0/onClick/5/arg: Q: SfPanel.onClick: no object at path 'Gone'"}},
      {R"({"objects": [{"name": 5, "colour": "red", "layer": 40, "active": 1, "transform": {"position": [1, 2], "spin": 0},
          "children": [{"tag": "x"}]}], "extra": true})",
       {"t.json:/objects/0/name: (unnamed): expected string, got integer",
        "t.json:/objects/0/colour: (unnamed): unknown key 'colour' on object",
        "t.json:/objects/0/layer: (unnamed): layer must be 0..31",
        "t.json:/objects/0/active: (unnamed): expected bool, got integer",
        "t.json:/objects/0/transform/position: (unnamed): expected [x, y, z], got an array of 2",
        "t.json:/objects/0/transform/spin: (unnamed): unknown key 'spin' on transform (it has position, euler, scale)",
        "t.json:/objects/0/children/0: (unnamed)/(unnamed): object has no \"name\"",
        "t.json:/extra: unknown key 'extra' (a file has \"assets\" and \"objects\")"}},
      {R"({"assets": [{"type": "Song", "name": "x"}, {"type": "Material", "name": "m", "mainTexture": "asset:none"}],
          "objects": []})",
       {"t.json:/assets/0/type: unknown asset type 'Song' (AudioClip, Sprite, Texture, Material, Mesh)",
        "t.json:/assets/1/mainTexture: unknown asset 'none' of kind Texture"}},
      {R"({"objects": [ {"name": "A",)",
       {"t.json: invalid JSON: parse error at line 1, column 28: syntax error while "
        "parsing object key - unexpected end of input; expected string literal (at byte 28, /objects/0)"}},
  };
  // Counted once before the loop, so an object left behind by any case would also make the later
  // cases fail.
  const size_t liveBefore = engine.objects.LiveCount();
  for (auto& c : cases) {
    SCOPED_TRACE(c.json);
    engine.log.Clear();
    EXPECT_FALSE(Load(c.json));
    std::string expected = "Scene 'T' failed to load: ";
    // All errors of one load share a single log entry, separated by line breaks, so the expected
    // text is built the same way and compared whole.
    for (size_t i = 0; i < c.errors.size(); ++i) expected += (i ? "\n" : "") + c.errors[i];
    ASSERT_EQ(engine.log.entries.size(), 1u);
    EXPECT_EQ(engine.log.entries[0].text, expected);
    EXPECT_EQ(engine.objects.LiveCount(), liveBefore);  // no object, component or asset was made
    // The name stays empty because no case gets as far as making its scene the active one.
    EXPECT_EQ(engine.scenes.activeSceneName(), "");
  }
  // Checked once for all the cases: no component was woken, not even briefly, by a refused file.
  EXPECT_TRUE(hooks.empty());
}

TEST_F(SceneFileTest, ValidFileLoadsValuesReferencesAndBindings) {
  // The template has to exist before the scene is loaded, since a reference to an unknown template
  // is an error that stops the load.
  LoadTemplate(engine, "Spark", R"({"objects": [{"name": "Spark"}]})");
  ASSERT_TRUE(Load(R"({
    "assets": [ {"type": "Sprite", "name": "bulb"}, {"type": "AudioClip", "name": "click", "length": 0.25},
                {"type": "Texture", "name": "sky"}, {"type": "Material", "name": "skyMat", "mainTexture": "asset:sky"} ],
    "objects": [
      { "name": "Lamp", "tag": "Light", "layer": 3,
        "transform": {"position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2]},
        "components": [ { "type": "SfLamp", "on": true, "level": -4, "brightness": 0.5, "label": "hall", "mode": "Blink",
                          "offset": [1, 0, -1], "tint": [1, 0.5, 0, 1], "rgba": [10, 20, 30, 40], "steps": [3, 1, 2],
                          "ranges": [{"min": 2}, {"max": 9}], "range": {"min": -1, "max": 1},
                          "target": "Lamp/Bulb", "anchor": "Lamp/Bulb:Transform", "partner": "Big",
                          "others": ["Big:SfBigLamp", "Lamp/Bulb:SfLamp", null], "icon": "asset:bulb",
                          "clip": "asset:click", "prefab": "template:Spark" } ],
        "children": [ { "name": "Bulb", "active": false, "components": [ {"type": "SfLamp", "mode": 1} ] } ] },
      { "name": "Big", "components": [ {"type": "SfBigLamp", "enabled": false} ] },
      { "name": "Panel", "components": [ {"type": "SfPanel", "onClick": [
          {"call": "Panel:SfPanel.SetLevel", "arg": 3}, {"call": "Panel:SfPanel.Say", "arg": "hi"},
          {"call": "Panel:SfPanel.Scale", "arg": 2}, {"call": "Panel:SfPanel.Pick", "arg": "Lamp/Bulb"},
          {"call": "Panel:SfPanel.Toggle"}, {"call": "Panel:SfPanel.Pick", "arg": null} ]} ] } ] })"));

  GameObject* lampGo = At("Lamp");
  GameObject* bulbGo = At("Lamp/Bulb");
  ASSERT_TRUE(lampGo && bulbGo);
  EXPECT_EQ(lampGo->tag, "Light");
  EXPECT_EQ(lampGo->layer, 3);
  EXPECT_EQ(lampGo->transform().localPosition, Vector3(1, 2, 3));
  // The angle is stored as a rotation and converted back, so it is compared with a tolerance,
  // unlike the position and scale.
  EXPECT_NEAR(lampGo->transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(lampGo->transform().localScale, Vector3(2, 2, 2));

  auto* lamp = lampGo->GetComponent<SfLamp>();
  EXPECT_TRUE(lamp->on);
  EXPECT_EQ(lamp->level, -4);
  EXPECT_EQ(lamp->brightness, 0.5f);
  EXPECT_EQ(lamp->label, "hall");
  EXPECT_EQ(lamp->mode, SfMode::Blink);
  EXPECT_EQ(lamp->offset, Vector3(1, 0, -1));
  EXPECT_EQ(lamp->tint, (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(lamp->rgba, (Color32{10, 20, 30, 40}));
  EXPECT_EQ(lamp->steps, (std::vector<int32_t>{3, 1, 2}));
  ASSERT_EQ(lamp->ranges.size(), 2u);
  EXPECT_EQ(lamp->ranges[0].min, 2);
  EXPECT_EQ(lamp->ranges[0].max, 1);  // unset record fields keep their defaults
  EXPECT_EQ(lamp->ranges[1].max, 9);
  EXPECT_EQ(lamp->range.min, -1);

  auto* bulb = bulbGo->GetComponent<SfLamp>();
  auto* big = At("Big")->GetComponent<SfBigLamp>();
  // The bulb gives its mode as the number 1 and the lamp gives a name, so both ways of writing an
  // enum are covered.
  EXPECT_EQ(bulb->mode, SfMode::Steady);
  EXPECT_EQ(lamp->target.Get(), bulbGo);
  // A transform can be named like any component, although the file does not list one among the
  // object's components.
  EXPECT_EQ(lamp->anchor.Get(), &bulbGo->transform());
  EXPECT_EQ(lamp->partner.Get(), big);  // a bare path picks the component of the field's type, derived ones too
  ASSERT_EQ(lamp->others.size(), 3u);
  EXPECT_EQ(lamp->others[0].Get(), big);
  EXPECT_EQ(lamp->others[1].Get(), bulb);
  EXPECT_EQ(lamp->others[2].Get(), nullptr);

  auto& assets = engine.Service<AssetLibrary>();
  EXPECT_EQ(lamp->icon.Get(), assets.Find<Sprite>("bulb"));
  EXPECT_EQ(lamp->clip->length, 0.25f);
  EXPECT_EQ(lamp->prefab.Get(), assets.Find<Template>("Spark"));
  // References between assets are linked as well as those from components.
  EXPECT_EQ(assets.Find<Material>("skyMat")->mainTexture.Get(), assets.Find<Texture>("sky"));

  // Everything active woke in scene order, a disabled component without OnEnable; the inactive child slept.
  EXPECT_EQ(hooks, (std::vector<std::string>{"Lamp.Awake", "Lamp.OnEnable", "Big.Awake"}));
  EXPECT_FALSE(big->enabled());
  Frames(1);
  // Start waits for the first frame after the load, and only the lamp gets it: Big's component is
  // disabled and the bulb's object is inactive.
  EXPECT_EQ(hooks.back(), "Lamp.Start");
  hooks.clear();
  // Activating the object wakes its component within this call, with no frame in between.
  bulbGo->SetActive(true);
  EXPECT_EQ(hooks, (std::vector<std::string>{"Lamp/Bulb.Awake", "Lamp/Bulb.OnEnable"}));

  auto* panel = At("Panel")->GetComponent<SfPanel>();
  // The argument given to Invoke reaches only the binding without an "arg" of its own, here
  // Toggle. The others use the value from the file, and "arg": null counts as a value, so the last
  // Pick receives null and not true.
  panel->onClick.Invoke(Arg(true));
  EXPECT_EQ(panel->got, (std::vector<std::string>{"SetLevel 3", "Say hi", "Scale 2.000000", "Pick Lamp/Bulb",
                                                  "Toggle on", "Pick null"}));
}

// The lamps all refer to L0, L0 itself included, so references must be resolved across chunks that
// are built in different frames.
TEST_F(SceneFileTest, AsyncLoadBuildsOverSeveralFramesAndWakesAtTheEnd) {
  std::string json = R"({"objects": [)";
  for (int i = 0; i < 250; ++i)
    json += (i ? "," : "") + std::string(R"({"name": "L)") + std::to_string(i) +
            R"(", "components": [{"type": "SfLamp", "level": )" + std::to_string(i) + R"(, "partner": "L0"}]})";
  json += "]}";
  engine.scenes.Register("Big", SceneFileSource::FromText(json, "big.json"));
  // With 250 objects this makes five building steps, which lets the loop below observe a load that
  // is only partly done.
  engine.scenes.asyncObjectsPerFrame = 50;
  auto op = engine.scenes.LoadSceneAsync("Big");
  std::vector<float> seen;
  // The limit of 20 frames ends the loop if the load gets stuck; the ASSERT after it then reports
  // the failure.
  for (int frame = 0; frame < 20 && !op->isDone(); ++frame) {
    Frames(1);
    seen.push_back(op->progress());
    if (!op->isDone()) {
      EXPECT_TRUE(hooks.empty());  // nothing wakes while building
      EXPECT_NE(engine.scenes.activeSceneName(), "Big");
    }
  }
  ASSERT_TRUE(op->isDone());
  EXPECT_GE(seen.size(), 6u);  // a read-and-check step, then five chunks of 50
  // Progress has to grow strictly from one frame to the next, so a frame in which nothing advanced
  // would fail here.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
  EXPECT_EQ(seen.back(), 1.0f);
  EXPECT_EQ(engine.scenes.activeSceneName(), "Big");
  // 250 objects with two hooks each. Start is not among them yet, although the last frame has
  // already run.
  EXPECT_EQ(hooks.size(), 500u);  // Awake and OnEnable of each
  auto* last = At("L249")->GetComponent<SfLamp>();
  EXPECT_EQ(last->level, 249);
  EXPECT_EQ(last->partner.Get(), At("L0")->GetComponent<SfLamp>());
}

// A scratch content folder with the given files.
struct ContentDir {
  std::filesystem::path root;
  // Takes pairs of relative path and text, and creates the parent folders of each file on the way.
  explicit ContentDir(const std::vector<std::pair<std::string, std::string>>& files) {
    // The process id keeps parallel runs apart and the object's address keeps apart two folders
    // alive in one test, such as "good" and "bad" below.
    root = std::filesystem::temp_directory_path() /
           ("waymark-content-" + std::to_string(getpid()) + "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(root);
    for (auto& [name, text] : files) {
      std::filesystem::create_directories((root / name).parent_path());
      // The unnamed stream closes at the end of the statement, so the text is on disk before a
      // test reads it.
      std::ofstream(root / name) << text;
    }
  }
  ~ContentDir() { std::filesystem::remove_all(root); }
};

// Covers both uses of a content folder: installing it, so scenes and templates are found by file
// name without the extension, and checking it without running anything.
TEST_F(SceneFileTest, ContentFolderLoadsScenesAndTemplatesAndChecksEveryFile) {
  ContentDir good({{"scenes/Menu.json", R"({"assets": [{"type": "Sprite", "name": "logo"}], "objects": [
                      {"name": "M", "components": [{"type": "SfLamp", "prefab": "template:Fader", "icon": "asset:logo"}]}]})"},
                   {"templates/Fader.json", R"({"assets": [{"type": "Sprite", "name": "logo"}], "objects": [
                      {"name": "Fader", "components": [{"type": "SfLamp", "icon": "asset:logo", "prefab": "template:Fader"}]}]})"}});
  InstallContent(engine, good.root);
  // The engine links a template that names itself; the check reports it, since a copy that
  // instantiates what it names would grow without end.
  EXPECT_EQ(CheckContent(good.root),
            (std::vector<std::string>{good.root.generic_string() +
                                      "/templates/Fader.json:/objects/0/components/0/prefab: template 'Fader' "
                                      "instantiates itself (template:Fader -> template:Fader)"}));
  ASSERT_TRUE(engine.scenes.LoadSceneNow("Menu"));
  auto* lamp = At("M")->GetComponent<SfLamp>();
  ASSERT_TRUE(lamp->prefab);
  // Fader's own prefab field names Fader. Making one copy only links that reference and does not
  // instantiate it, so this call ends.
  GameObject* fader = Instantiate(*lamp->prefab);
  auto* copy = fader->GetComponent<SfLamp>();
  EXPECT_EQ(copy->icon.Get(), lamp->icon.Get());  // one "logo" sprite, reused by both files
  EXPECT_EQ(copy->prefab.Get(), lamp->prefab.Get());
  // A name with no scene file behind it makes the load return false.
  EXPECT_FALSE(engine.scenes.LoadSceneNow("Nowhere"));

  // Two separate mistakes in two files: a scene that refers to a template the folder does not
  // hold, and a template with two root objects.
  ContentDir bad({{"scenes/1.json",
                   R"({"objects": [{"name": "A", "components": [{"type": "SfLamp", "prefab": "template:Gone"}]}]})"},
                  {"templates/Two.json", R"({"objects": [{"name": "X"}, {"name": "Y"}]})"}});
  const std::string dir = bad.root.generic_string();
  // This folder is checked without being installed in the engine. The scene's error comes before
  // the template's, and each starts with the path of its own file.
  EXPECT_EQ(CheckContent(bad.root),
            (std::vector<std::string>{
                dir + "/scenes/1.json:/objects/0/components/0/prefab: A: SfLamp.prefab: unknown template 'Gone'",
                dir + "/templates/Two.json:/objects: a template holds exactly one root object, found 2"}));
}

// A scene loaded again is not checked again while its file is unchanged, but an edited file is
// read, checked and built as it now stands (a broken edit loads nothing).
TEST_F(SceneFileTest, SceneLoadedAgainFollowsItsFileOnDisk) {
  // Builds the same scene with another object name and level, so a test can tell which text was
  // loaded.
  auto scene = [](const std::string& name, int level) {
    return R"({"assets": [{"type": "Sprite", "name": "logo"}], "objects": [{"name": ")" + name +
           R"(", "components": [{"type": "SfLamp", "level": )" + std::to_string(level) +
           R"(, "icon": "asset:logo"}]}]})";
  };
  ContentDir dir({{"scenes/S.json", scene("A", 1)}});
  InstallContent(engine, dir.root);
  // The second round loads the unchanged file again, and the sprite reference must resolve as it
  // did the first time.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(engine.scenes.LoadSceneNow("S"));
    ASSERT_NE(At("A"), nullptr);
    EXPECT_EQ(At("A")->GetComponent<SfLamp>()->level, 1);
    EXPECT_NE(At("A")->GetComponent<SfLamp>()->icon.Get(), nullptr);
  }
  // "A" and 1 become "B" and 2, so the new text is exactly as long as the old one; a comparison of
  // file sizes alone would miss this edit.
  std::ofstream(dir.root / "scenes/S.json") << scene("B", 2);
  ASSERT_TRUE(engine.scenes.LoadSceneNow("S"));
  // The object of the earlier load must be gone from the whole engine, not merely from the active
  // scene.
  EXPECT_EQ(engine.Find("A"), nullptr);
  EXPECT_EQ(At("B")->GetComponent<SfLamp>()->level, 2);
  std::ofstream(dir.root / "scenes/S.json")
      << R"({"objects": [{"name": "C", "components": [{"type": "NoSuchType"}]}]})";
  // The earlier successful loads must not hide the broken edit: the file is checked again,
  // refused, and object "C" is not created.
  EXPECT_FALSE(engine.scenes.LoadSceneNow("S"));
  EXPECT_EQ(engine.Find("C"), nullptr);
}

}  // namespace
}  // namespace wm
