// Target zones: the reactions of the characters and props around them when
// the player walks in.

#include <algorithm>
#include <string>
#include <vector>

#include "missions/TargetActionManager.h"
#include "platform/nav/nav_mesh_agent.h"
#include "tests/missions/mission_fixture.h"
#include "world/NM_Patrol.h"

namespace wm {
namespace {

using testing::MissionTest;
using Kind = TargetActionManager::TriggerType;

// Fixture with one trigger zone and five props. ActivateAction and ObjectAnimators are filled in
// the same loop, so index i means the same object in both lists, and A(i) and O(i) rely on that.
class TargetActionTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    GameObject* go = Make("Zone");
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    zone = go->AddComponent<TargetActionManager>();
    for (int i = 0; i < 5; ++i) {
      GameObject* o = Make("Thing" + std::to_string(i));
      o->AddComponent<NavMeshAgent>();
      // Patrols start disabled, so a patrol found enabled later was switched on by the zone.
      o->AddComponent<NM_Patrol>()->SetEnabled(false);
      zone->ActivateAction.push_back(o);
      zone->ObjectAnimators.push_back(o->AddComponent<Animator>());
    }
    // Object 1 starts hidden and object 0 shown, so a swap is visible on both.
    zone->ActivateAction[1]->SetActive(false);
  }
  Animator& A(size_t i) { return *zone->ObjectAnimators[i]; }
  GameObject& O(size_t i) { return *zone->ActivateAction[i]; }
  /// Every bool the reactions touch, on every animator, as "i:name" for those set.
  std::vector<std::string> SetFlags() {
    std::vector<std::string> out;
    for (size_t i = 0; i < 5; ++i)
      for (const char* p : {"idle", "run", "happy", "walk", "eat", "jump", "kiss"})
        if (A(i).GetBool(p)) out.push_back(std::to_string(i) + ":" + p);
    return out;
  }
  TargetActionManager* zone = nullptr;
};

TEST_F(TargetActionTest, EachKindSetsItsFlagsAndSwapsItsObjectsAtEntry) {
  struct Case {
    Kind kind;
    std::vector<std::string> flags;  // set right after the player walks in
    bool object0Shown, object1Shown;
  };
  const std::vector<Case> cases = {
      {Kind::Player, {"0:idle"}, true, false},
      {Kind::NPC, {"0:eat"}, true, false},
      {Kind::Enemy, {}, true, false},
      {Kind::Ball, {}, true, false},
      {Kind::Food, {}, true, false},  // its swap comes 0.1 s later
      {Kind::Dog, {"0:jump"}, false, false},
      {Kind::Cat, {"0:kiss"}, true, false},
      {Kind::key, {}, false, true},
      {Kind::Animal, {"0:happy", "1:run", "2:run", "3:run"}, true, false},
  };
  Begin();
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumInfo<Kind>::Members()[static_cast<int>(c.kind)].name);
    for (size_t i = 0; i < 5; ++i) {
      // All cases share one scene, so every flag and both swap objects are put back before each
      // entry.
      for (const char* p : {"idle", "run", "happy", "walk", "eat", "jump", "kiss"}) A(i).SetBool(p, false);
      O(i).SetActive(i != 1);
    }
    // Set beforehand so that a reaction clearing it can be told from one that leaves it alone.
    A(4).SetBool("walk", true);
    zone->triggerType = c.kind;
    Enter(player, zone);
    std::vector<std::string> want = c.flags;
    if (c.kind != Kind::Animal) want.push_back("4:walk");  // only the animals clear it
    // Only the set of flags matters. The wanted list has "4:walk" appended last and SetFlags goes
    // by animator, so both are sorted.
    std::sort(want.begin(), want.end());
    std::vector<std::string> got = SetFlags();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(O(0).activeSelf(), c.object0Shown);
    EXPECT_EQ(O(1).activeSelf(), c.object1Shown);
    Leave(player);
    // Delayed reactions must run out before the next case. A food swap still pending when Dog
    // starts would show object 1, which Dog expects hidden.
    RunTo(2);
  }
}

TEST_F(TargetActionTest, AnimalsRunAndPatrolThenTheLeaderWalksASecondLater) {
  zone->triggerType = Kind::Animal;
  A(4).SetBool("walk", true);
  Begin();
  Enter(player, zone);
  // All five patrol, although the run flag goes only to 1, 2 and 3.
  for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(O(i).GetComponent<NM_Patrol>()->enabled()) << i;
  EXPECT_FALSE(A(4).GetBool("walk"));
  EXPECT_EQ(Logged(""), 1);
  // 0.98 and 1.02 bracket the one-second change, leaving 20 ms on each side for frame steps.
  RunTo(0.98);
  EXPECT_TRUE(A(0).GetBool("happy"));
  EXPECT_FALSE(A(0).GetBool("walk"));
  RunTo(1.02);
  EXPECT_FALSE(A(0).GetBool("happy"));
  EXPECT_TRUE(A(0).GetBool("walk"));
}

TEST_F(TargetActionTest, FoodSwapsItsObjectsATenthOfASecondLaterAndAgainOnEveryEntry) {
  zone->triggerType = Kind::Food;
  Begin();
  for (int pass = 0; pass < 2; ++pass) {
    // The swap leaves 0 hidden and 1 shown, so each pass restores the start by hand. Otherwise the
    // second pass would prove nothing.
    O(0).SetActive(true);
    O(1).SetActive(false);
    Enter(player, zone);
    RunTo(0.08);
    EXPECT_TRUE(O(0).activeSelf());
    EXPECT_FALSE(O(1).activeSelf());
    RunTo(0.12);
    EXPECT_FALSE(O(0).activeSelf());
    EXPECT_TRUE(O(1).activeSelf());
    Leave(player);
  }
}

TEST_F(TargetActionTest, OnlyThePlayerCountsAndTooFewObjectsIsAReportedSceneError) {
  zone->triggerType = Kind::Dog;
  GameObject* dogWalker = Body("Walker", "Untagged");
  Begin();
  Enter(dogWalker, zone);
  // For the player, Dog hides object 0 and sets jump, so finding neither shows that the zone
  // ignored this body.
  EXPECT_TRUE(O(0).activeSelf());
  EXPECT_FALSE(A(0).GetBool("jump"));
  Leave(dogWalker, {0, -80, 0});

  zone->triggerType = Kind::key;
  // The key reaction needs elements 0 and 1. With one left, its first half can still run.
  zone->ActivateAction.resize(1);
  Enter(player, zone);
  // Object 0 is hidden even though element 1 is missing, so the error does not undo the step
  // before it.
  EXPECT_FALSE(O(0).activeSelf());
  ExpectErrorLine("ActivateAction has no element 1");
}

}  // namespace
}  // namespace wm
