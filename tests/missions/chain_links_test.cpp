// The small chain links and markers: plain links, the transponder, the race
// finish and the arrow that points at the active checkpoint.

#include <string>
#include <vector>

#include "missions/ArrowPointer.h"
#include "missions/ObjectiveComplete.h"
#include "missions/RaceDestination.h"
#include "missions/SimpleCheckpoint.h"
#include "missions/Transponder.h"
#include "tests/missions/mission_fixture.h"

namespace wm {
namespace {

using testing::MissionTest;

class ChainLinksTest : public MissionTest {
 protected:
  /// A trigger zone (2 m box) with component T, child of `chain` (active only as its first child).
  template <class T>
  T* Zone(const std::string& name, Vector3 at, GameObject* chain) {
    GameObject* go = Make(name, chain);
    // Make has already added the object to the chain, so the first zone counts 1 child and stays
    // active, while later ones count 2 or more and wait switched off for their turn.
    go->SetActive(chain->children().size() == 1);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    return Track(go->AddComponent<T>());
  }
};

TEST_F(ChainLinksTest, PlainLinksIgnoreTheirZoneAndHandOverOnlyWhenCalled) {
  GameObject* chain = Make("Chain");
  auto* simple = Zone<SimpleCheckpoint>("Simple", {0, 0, 0}, chain);
  auto* done = Zone<ObjectiveComplete>("Done", {0, 0, 0}, chain);
  Begin();
  EXPECT_EQ(simple->LM.Get(), nullptr) << "it looks on the GameManager object, which has no level manager";
  Enter(player, simple);
  // Ten steps inside the zone without a handover: entering it is not enough for a plain link.
  Step(10);
  EXPECT_TRUE(Alive(simple));
  EXPECT_FALSE(Active(done));

  simple->ActivateNext();
  EXPECT_TRUE(Active(done));
  // The next link is active at once, but the old one is removed at the end of the frame, so a step
  // is needed before the check.
  Step(1);
  EXPECT_FALSE(Alive(simple));
  // Both zones lie at the origin. Leaving first makes the following entry a fresh one for the
  // second link.
  Leave(player);
  Enter(player, done);
  Step(5);
  EXPECT_EQ(lm->ObjectiveCompleted, 0);
  done->ActivateNext();  // the last link: nothing happens
  Step(1);
  EXPECT_TRUE(Alive(done));
  EXPECT_TRUE(Active(done));
}

class TransponderTest : public ChainLinksTest {
 protected:
  void SetUp() override {
    ChainLinksTest::SetUp();
    // The transponder finds its level manager on the GameManager object, beside the HUD.
    gm->gameObject().AddComponent<LevelManager>()->SetEnabled(false);
    target = &Make("Target")->transform();
    target->SetPosition({100, 0, 100});
    target->SetEulerAngles({0, 270, 0});
    oldEnv = Make("OldCity");
    newEnv = Make("NewCity");
  }
  // A transponder zone wired to the shared target and the two environments, which the tests then
  // show or hide as they need.
  Transponder* Link(const std::string& name, Vector3 at, GameObject* chain) {
    auto* t = Zone<Transponder>(name, at, chain);
    t->TargetLocation = target;
    t->OldEnv = oldEnv;
    t->NewEnv = newEnv;
    return t;
  }
  Transform* target = nullptr;
  GameObject* oldEnv = nullptr;
  GameObject* newEnv = nullptr;
};

TEST_F(TransponderTest, PassCoversMovesSwapsHandsOverAndUncovers) {
  GameObject* chain = Make("Chain");
  Transponder* t = Link("Gate", {0, 0, 0}, chain);
  auto* after = Zone<SimpleCheckpoint>("After", {0, 0, 30}, chain);
  newEnv->SetActive(false);
  Begin();
  // Without this wait the opening fade would mix with the cover measured below. The times after
  // Enter count from the entry.
  RunTo(3);  // the level's opening fade is over
  ASSERT_FLOAT_EQ(Fader().coverFraction(), 0);
  Enter(player, t);
  // The cover takes 1 s to close and the move comes at 0.5 s, so just before it the screen is half
  // covered and the player has not moved yet.
  RunTo(0.48);
  EXPECT_NEAR(Fader().coverFraction(), 0.5f, 0.03f);
  EXPECT_NE(player->transform().position(), target->position());
  // The move, the turn and the environment swap happen together at the half-second mark.
  RunTo(0.52);
  EXPECT_EQ(player->transform().position(), target->position());
  EXPECT_LT(Quaternion::Angle(player->transform().rotation(), target->rotation()), 0.01f);
  EXPECT_TRUE(newEnv->activeSelf());
  EXPECT_FALSE(oldEnv->activeSelf());
  // The handover comes a second half-second wait after the move, at about 1 s.
  RunTo(0.98);
  EXPECT_FALSE(Active(after));
  RunTo(1.06);  // the second wait: up to a frame late each
  EXPECT_TRUE(Active(after));
  EXPECT_FALSE(Alive(t));
  RunTo(1.5);
  EXPECT_GT(Fader().coverFraction(), 0.4f) << "the fade-out was asked for before the link went";
  RunTo(2.1);
  EXPECT_FLOAT_EQ(Fader().coverFraction(), 0);
}

TEST_F(TransponderTest, EnvironmentsSwapBackAndForthOnlyWhenOneIsShown) {
  struct Case {
    const char* name;
    bool oldShown, newShown;  // before the pass
    bool oldAfter, newAfter;  // after it
  };
  // The swap needs exactly one of the two to be shown. With both hidden or both shown there is no
  // side to change to, and they stay as they are.
  const std::vector<Case> cases = {
      {"old shown", true, false, false, true},
      {"new shown", false, true, true, false},
      {"both hidden", false, false, false, false},
      {"both shown", true, true, true, true},
  };
  // The last link of its chain stays and runs again on every entry.
  GameObject* chain = Make("Chain");
  // With no link after it, the transponder is not removed, so one object can serve all four
  // passes.
  Transponder* t = Link("Gate", {0, 0, 0}, chain);
  Begin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    oldEnv->SetActive(c.oldShown);
    newEnv->SetActive(c.newShown);
    Enter(player, t);
    // Past both waits of 0.5 s, so the pass is finished before the states are read and the next
    // case sets them again.
    RunTo(1.1);
    EXPECT_EQ(oldEnv->activeSelf(), c.oldAfter);
    EXPECT_EQ(newEnv->activeSelf(), c.newAfter);
    EXPECT_TRUE(Alive(t));
    Leave(player);
  }
}

TEST_F(TransponderTest, NewEnvironmentHiddenThroughItsParentCountsAsHidden) {
  GameObject* chain = Make("Chain");
  Transponder* t = Link("Gate", {0, 0, 0}, chain);
  GameObject* district = Make("District");
  // The new environment keeps its own active flag but is hidden by its parent. Judged by that flag
  // alone, both would count as shown and no swap would happen.
  newEnv->transform().SetParent(&district->transform());
  district->SetActive(false);
  Begin();
  Enter(player, t);
  RunTo(1.1);
  EXPECT_TRUE(newEnv->activeSelf());
  // This is the check that proves the swap, because newEnv's own flag was on from the start.
  EXPECT_FALSE(oldEnv->activeSelf());
}

TEST_F(ChainLinksTest, OnlyTheRivalReachingTheFinishFailsTheLevel) {
  GameObject* finishRoot = Make("Finish");
  auto* finish = Zone<RaceDestination>("Line", {0, 0, 0}, finishRoot);
  GameObject* rival = Body("RivalCar", "Rival");
  GameObject* crate = Body("Crate", "Untagged", {0, -70, 0});
  Begin();
  // Player and crate are logged by the finish but cause no failure. Each is moved away again, so
  // the rival later enters an empty zone.
  for (GameObject* other : {player, crate}) {
    Enter(other, finish);
    Leave(other, {0, -90, 0});
  }
  EXPECT_EQ(Logged("Player"), 1);
  EXPECT_EQ(Logged("Crate"), 1);
  EXPECT_EQ(Cue("Lose"), 0);
  Enter(rival, finish);
  EXPECT_EQ(Logged("RivalCar"), 1);
  EXPECT_EQ(Cue("Lose"), 2) << "the level manager's failure plays its cue twice";
  // The failure popup follows about 2 s after the failure itself.
  RunTo(2.1);
  EXPECT_TRUE(hud->LevelFailPopup->activeSelf());
}

TEST_F(ChainLinksTest, ArrowTurnsToTheNewlyTaggedCheckpointAndKeepsItsLastHeading) {
  CheckPointSystem* cp = AddCheckpoint("CP1", {0, 0, 10});
  CheckPointSystem* cp2 = AddCheckpoint("CP2", {10, 0, 0});
  cp->AutoAction = true;
  GameObject* arrow = Make("Arrow");
  arrow->AddComponent<ArrowPointer>();
  // Compares directions and not positions: the arrow stands at the origin, so CP1 at (0, 0, 10)
  // lies along (0, 0, 1), with half a degree allowed.
  auto facing = [&](Vector3 at) { return Vector3::Angle(arrow->transform().forward(), at) < 0.5f; };
  Begin();
  Step(1);
  EXPECT_TRUE(facing({0, 0, 1}));
  Enter(player, cp);  // hands over to CP2
  Step(2);
  EXPECT_TRUE(facing({1, 0, 0}));

  // The chain finished and removed: no "CP" left, the arrow keeps its heading.
  engine.Destroy(&cp2->gameObject());
  Step(3);
  EXPECT_TRUE(facing({1, 0, 0}));
}

}  // namespace
}  // namespace wm
