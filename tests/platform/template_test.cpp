/*
 * Checks what Instantiate carries over from a template loaded from JSON text or from a live object
 * tree. TplPart holds references to objects, components and transforms plus an event binding, and
 * it notes its Awake and Start calls in a list the fixture owns, so the tests can compare both
 * wiring and hook order. They clear that list after setup, so just the step under test is seen.
 * The last two tests cover refusal: a template that failed to load, and one that copies itself.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/scene/scene_file.h"
#include "platform/ui/ui_event.h"

namespace wm {
namespace {

using testing::EngineTest;

std::vector<std::string>* g_tplHooks = nullptr;

class TplPart : public Behaviour {
  WM_COMPONENT(TplPart, Behaviour)
  int32_t hp = 0;
  int32_t hitsTaken = 0;  // run time: a copy starts from 0
  Ref<GameObject> target;
  Ref<GameObject> outside;
  Ref<TplPart> buddy;
  std::vector<Ref<Transform>> points;
  UiEvent onHit;

  void Hit(int32_t damage) { hp -= damage; }
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Note(const char* hook) {
    if (g_tplHooks) g_tplHooks->push_back(gameObject().Path() + "." + hook);
  }
  static void Reflect(TypeInfo<TplPart>& t) {
    t.Field("hp", &TplPart::hp).Field("target", &TplPart::target).Field("outside", &TplPart::outside);
    t.Field("buddy", &TplPart::buddy).Field("points", &TplPart::points).Field("onHit", &TplPart::onHit);
    // Registered apart from the fields above: a clone of a part with hp 4 and hitsTaken 2 comes
    // out with 4 and 0.
    t.RunTimeField("hitsTaken", &TplPart::hitsTaken);
    t.Method("Hit", &TplPart::Hit);
  }
};

// Copies its own template when it wakes (in Awake) or starts.
class TplBreeder : public Behaviour {
  WM_COMPONENT(TplBreeder, Behaviour)
  Ref<Template> prefab;
  // Picks the one hook that copies, so an instance asks for a single copy and the breeders form a
  // chain, not a tree.
  bool inAwake = false;

  void Awake() override {
    // This nests inside the outer Instantiate call, so the whole chain recurses on the stack. In
    // the Start mode the generations follow one another as frames run.
    if (inAwake) Instantiate(*prefab);
  }
  void Start() override {
    if (!inAwake) Instantiate(*prefab);
  }
  static void Reflect(TypeInfo<TplBreeder>& t) {
    t.Field("prefab", &TplBreeder::prefab).Field("inAwake", &TplBreeder::inAwake);
  }
};

// Runs during static initialization, so both types are known by name before a test parses them
// from JSON.
const bool kRegistered = [] {
  Registry::Global().Register<TplPart>();
  Registry::Global().Register<TplBreeder>();
  return true;
}();

class TemplateTest : public EngineTest {
 protected:
  std::vector<std::string> hooks;
  void SetUp() override { g_tplHooks = &hooks; }
  // hooks dies with the fixture, so the global must not go on pointing at it.
  void TearDown() override { g_tplHooks = nullptr; }
};

// Paths begin with the root's own name. A suffix such as :Transform picks a component; buddy has
// none and resolves to the TplPart on that object. Turret and Barrel refer to each other, so
// neither can be wired before both exist.
constexpr const char* kTurret = R"({"objects": [ {
  "name": "Turret",
  "components": [ {"type": "TplPart", "hp": 5, "target": "Turret/Barrel", "buddy": "Turret/Barrel",
                   "points": ["Turret/Barrel:Transform", "Turret:Transform"],
                   "onHit": [{"call": "Turret/Barrel:TplPart.Hit", "arg": 2}]} ],
  "children": [ {"name": "Barrel", "transform": {"position": [0, 1, 0]},
                 "components": [{"type": "TplPart", "hp": 9, "buddy": "Turret"}]},
                {"name": "Spare", "active": false, "components": [{"type": "TplPart"}]} ] } ]})";

TEST_F(TemplateTest, CopiesAreIndependentAndPointInsideThemselves) {
  Template& turret = LoadTemplate(engine, "Turret", kTurret);
  GameObject* holder = Make("Holder");
  holder->transform().localPosition = {0, 0, 5};

  GameObject* a = Instantiate(turret, Vector3(10, 0, 0), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(hooks, (std::vector<std::string>{"Turret.Awake", "Turret/Barrel.Awake"}));  // the inactive part sleeps
  GameObject* b = Instantiate(turret, holder);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(b->parent(), holder);

  for (GameObject* copy : {a, b}) {
    GameObject* barrel = copy->transform().Find("Barrel") ? &copy->transform().Find("Barrel")->gameObject() : nullptr;
    ASSERT_TRUE(barrel);
    auto* part = copy->GetComponent<TplPart>();
    auto* barrelPart = barrel->GetComponent<TplPart>();
    EXPECT_EQ(part->target.Get(), barrel);
    EXPECT_EQ(part->buddy.Get(), barrelPart);
    EXPECT_EQ(barrelPart->buddy.Get(), part);
    ASSERT_EQ(part->points.size(), 2u);
    EXPECT_EQ(part->points[0].Get(), &barrel->transform());
    EXPECT_EQ(part->points[1].Get(), &copy->transform());
    EXPECT_FALSE(copy->transform().Find("Spare")->gameObject().activeSelf());
  }

  // World placement for `a`; `b` keeps the file's local pose under its parent.
  Vector3 barrelA = a->transform().Find("Barrel")->position();
  // Barrel sits at local (0, 1, 0), on the axis of the 90 degree yaw, so the turn leaves it in
  // place and its world position is (10, 1, 0).
  EXPECT_NEAR(barrelA.x, 10, 1e-4);
  EXPECT_NEAR(barrelA.y, 1, 1e-4);
  EXPECT_NEAR(b->transform().position().z, 5, 1e-4);

  auto* partA = a->GetComponent<TplPart>();
  auto* partB = b->GetComponent<TplPart>();
  partA->hp = 1;
  partA->onHit.Invoke();
  EXPECT_EQ(partB->hp, 5);
  // The bound call passes 2 to the barrel of the same copy: 9 - 2 = 7. The other barrel keeps 9
  // because its event has its own target.
  EXPECT_EQ(partA->buddy->hp, 7);
  EXPECT_EQ(partB->buddy->hp, 9);

  // Start waits for a frame, while Awake already ran inside Instantiate. Clearing here leaves just
  // the Start calls, in the order the copies were made, parent before child.
  hooks.clear();
  Frames(1);
  EXPECT_EQ(hooks, (std::vector<std::string>{"Turret.Start", "Turret/Barrel.Start", "Holder/Turret.Start",
                                             "Holder/Turret/Barrel.Start"}));
}

// The cloned subtree is Enemy, Gun and Hidden; Base and World lie outside it. A reference into the
// subtree must land on the counterpart in the copy, and one to World must stay as it is.
TEST_F(TemplateTest, CloneOfALiveTreeRemapsInnerReferencesAndKeepsOuterOnes) {
  GameObject* world = Make("World");
  GameObject* base = Make("Base");
  base->transform().localPosition = {10, 0, 0};
  GameObject* enemy = Make("Enemy", base);
  enemy->transform().localPosition = {1, 2, 3};
  GameObject* gun = Make("Gun", enemy);
  GameObject* hidden = Make("Hidden", gun);
  hidden->SetActive(false);
  auto* part = enemy->AddComponent<TplPart>();
  auto* gunPart = gun->AddComponent<TplPart>();
  hidden->AddComponent<TplPart>();
  part->hp = 4;
  part->hitsTaken = 2;
  part->target = gun;
  part->outside = world;
  part->buddy = gunPart;
  // One list mixes an inner and an outer target, so remapping has to be decided for each element.
  part->points = {&gun->transform(), &world->transform()};
  part->onHit.persistentCalls.push_back({gunPart, TypeOf<TplPart>().FindMethod("Hit"), true, Arg(int32_t(3))});
  int listenerCalls = 0;
  part->onHit.AddListener([&] { ++listenerCalls; });
  // A disabled part still gets Awake in the copy, whereas a part on an inactive object does not,
  // as the hook list below shows.
  gunPart->SetEnabled(false);
  hooks.clear();

  GameObject* copy = Instantiate(*enemy);
  EXPECT_EQ(hooks, (std::vector<std::string>{"Enemy.Awake", "Enemy/Gun.Awake"}));
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_NEAR(copy->transform().position().x, 11, 1e-4);  // the original's world pose
  EXPECT_NEAR(copy->transform().position().z, 3, 1e-4);

  GameObject* copyGun = &copy->transform().Find("Gun")->gameObject();
  auto* copyPart = copy->GetComponent<TplPart>();
  auto* copyGunPart = copyGun->GetComponent<TplPart>();
  EXPECT_EQ(copyPart->hitsTaken, 0);  // what the game kept while running is not copied
  EXPECT_NE(copyGun, gun);
  EXPECT_EQ(copyPart->hp, 4);
  EXPECT_EQ(copyPart->target.Get(), copyGun);
  EXPECT_EQ(copyPart->outside.Get(), world);
  EXPECT_EQ(copyPart->buddy.Get(), copyGunPart);
  EXPECT_EQ(copyPart->points[0].Get(), &copyGun->transform());
  EXPECT_EQ(copyPart->points[1].Get(), &world->transform());
  EXPECT_FALSE(copyGunPart->enabled());
  EXPECT_FALSE(copy->transform().Find("Gun/Hidden")->gameObject().activeSelf());

  copyPart->onHit.Invoke();
  EXPECT_EQ(copyGunPart->hp, -3);  // the binding follows the copy
  EXPECT_EQ(gunPart->hp, 0);
  EXPECT_EQ(listenerCalls, 0);  // run-time listeners belong to the original

  // A copy put under the original itself does not copy itself.
  GameObject* inner = Instantiate(*enemy, enemy);
  // Enemy has just Gun beneath it at this point. If the new object were attached before the
  // children were gathered, it would be copied too and the count would be 2.
  EXPECT_EQ(inner->transform().childCount(), 1);
}

TEST_F(TemplateTest, CloneOfAnInactiveObjectAtAPoseStaysAsleepUntilActivated) {
  GameObject* base = Make("Base");
  base->transform().localPosition = {10, 0, 0};
  GameObject* puff = Make("Puff", base);
  puff->SetActive(false);
  GameObject* smoke = Make("Smoke", puff);
  smoke->transform().localPosition = {0, 1, 0};
  puff->AddComponent<TplPart>()->hp = 3;
  smoke->AddComponent<TplPart>();
  hooks.clear();

  GameObject* copy = Instantiate(*puff, Vector3(0, 0, 5), Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(hooks.empty());
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->parent(), nullptr);
  // The pose is a world pose, so Base's x of 10 plays no part. Smoke lies on the yaw axis, stays
  // at (0, 1, 0) through the turn and gains z 5.
  EXPECT_LT(Vector3::Distance(copy->transform().Find("Smoke")->position(), Vector3(0, 1, 5)), 1e-4f);
  EXPECT_LT(Quaternion::Angle(copy->transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
  EXPECT_EQ(copy->GetComponent<TplPart>()->hp, 3);

  // Activation delivers the Awake calls held back at cloning, for the whole subtree and parent
  // first.
  copy->SetActive(true);
  EXPECT_EQ(hooks, (std::vector<std::string>{"Puff.Awake", "Puff/Smoke.Awake"}));
  EXPECT_FALSE(puff->activeSelf());
}

TEST_F(TemplateTest, BrokenTemplateIsRefusedAndAnUnloadedOneMakesNothing) {
  try {
    LoadTemplate(engine, "Bad",
                 R"({"objects": [{"name": "Bad", "components": [{"type": "TplPart", "buddy": "Elsewhere"}]}]})",
                 "templates/Bad.json");
    FAIL() << "expected SceneFileError";
  } catch (const SceneFileError& e) {
    EXPECT_EQ(
        e.errors(),
        (std::vector<std::string>{
            "templates/Bad.json:/objects/0/components/0/buddy: Bad: TplPart.buddy: no object at path 'Elsewhere'"}));
  }
  // The failed load still leaves an entry under its name, so Find succeeds and the refusal has to
  // come from Instantiate.
  Template* bad = engine.Service<AssetLibrary>().Find<Template>("Bad");
  ASSERT_TRUE(bad);
  EXPECT_EQ(Instantiate(*bad), nullptr);
  EXPECT_TRUE(engine.log.Contains("Instantiate: template 'Bad' is not loaded"));
}

TEST_F(TemplateTest, ATemplateThatCopiesItselfStopsAtTheDepthLimit) {
  for (const char* inAwake : {"true", "false"}) {
    SCOPED_TRACE(inAwake);
    Engine fresh;
    // inAwake is pasted in without quotes to parse as a JSON boolean. The prefab names the very
    // template being loaded.
    LoadTemplate(fresh, "Breeder",
                 std::string(R"({"objects": [{"name": "Breeder", "components": [
                                         {"type": "TplBreeder", "prefab": "template:Breeder", "inAwake": )") +
                     inAwake + "}]}]}");
    Instantiate(*fresh.Service<AssetLibrary>().Find<Template>("Breeder"));
    // The Start mode needs frames to work through its generations; three times the limit lets the
    // chain reach its end and would expose copies beyond it.
    fresh.RunFrames(3 * kInstantiateDepthLimit, kDt);
    EXPECT_EQ(fresh.FindObjectsOfType<TplBreeder>().size(), static_cast<size_t>(kInstantiateDepthLimit));
    EXPECT_TRUE(fresh.log.Contains("Instantiate: template 'Breeder' copied by copies more than 16 deep"));
  }
}

}  // namespace
}  // namespace wm
