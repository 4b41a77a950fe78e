// One mission played from its first checkpoint to the level's success, through
// real trigger volumes, the HUD's buttons and the level manager.

#include <string>

#include "platform/ui/ui_event_system.h"
#include "tests/missions/mission_fixture.h"

namespace wm {
namespace {

using testing::MissionTest;

// Plays a four-link chain in order: a button press, a parcel pickup, a timed briefing and a
// vehicle leaving the depot. Each link must finish before the next becomes active, so the steps
// cannot be reordered. Waits are counted from the latest mark, which Click sets itself but Put
// does not, hence the Mark calls after Put wherever a RunTo follows.
class MissionPlaythroughTest : public MissionTest {
 protected:
  // Finds the button by its path in the UI tree. A failed ASSERT returns only from this helper, so
  // the test itself carries on without the step or the mark.
  void Click(const std::string& path) {
    std::string why;
    ASSERT_TRUE(ClickPath(engine, path, &why)) << why;
    Step(1);
    Mark();
  }
};

TEST_F(MissionPlaythroughTest, ChainPlaysFromItsFirstCheckpointToTheLevelsSuccess) {
  // Replaces the fixture's two objectives. Pick and Depot refer to these by name through
  // ObjectiveName.
  SetObjectives({Objective("Parcel", "Pick up the parcel", 90), Objective("Deliver", "Drive it to the depot", 90)});
  hud->StartOKButton->onClick.AddListener([this] { gm->StartOK(); }, gm);

  // Walk in and press; pick up the parcel; hear the briefing; drive through the depot.
  CheckPointSystem* start = AddCheckpoint("Start", {0, 0, 0});
  // The order of the AddCheckpoint calls is the order of play; only Start begins active.
  CheckPointSystem* pick = AddCheckpoint("Pick", {10, 0, 0});
  pick->AutoAction = true;
  pick->checkPointType = CheckPoint::ObjectiveTask;
  pick->objectiveTaskType = ObjectiveTaskType::PickORPlace;
  pick->ObjectiveName = "Parcel";
  pick->ActionAnimationName = "pickup";
  pick->ActionDelay = 0.5f;
  pick->ObjectiveCompletionDelay = 1.5f;
  GameObject* parcel = Make("Parcel");
  GameObject* carried = Make("CarriedParcel");
  carried->SetActive(false);
  pick->BeforeActionObject = parcel;
  pick->AfterActionObject = carried;
  CheckPointSystem* talk = AddCheckpoint("Talk", {20, 0, 0});
  talk->AutoAction = true;
  talk->checkPointType = CheckPoint::Dialogue;
  talk->time = 2;
  GameObject* briefing = Make("Briefing");
  briefing->SetActive(false);
  talk->dialogueinput = briefing;
  CheckPointSystem* depot = AddCheckpoint("Depot", {30, 0, 20});
  depot->AutoAction = true;
  depot->trigger = Trigger::Vehicle;
  depot->triggerType = TriggerType::Exit;
  depot->checkPointType = CheckPoint::ObjectiveTask;
  depot->ObjectiveName = "Deliver";
  depot->ObjectiveCompletionDelay = 1;

  Begin();
  RunTo(6.1);  // the start sequence ends with the start button
  Click("UI/PopCanvas/StartOK");
  ASSERT_TRUE(lm->UseTimer);

  Put(player, start->transform().position());
  ASSERT_TRUE(ButtonShown());
  Click("UI/HUD/ActionButton");
  Step(1);
  EXPECT_FALSE(Alive(start));
  EXPECT_EQ(mission->children().front().get(), &pick->gameObject());

  Put(player, pick->transform().position());
  Mark();
  // The 1.5 s completion delay runs from the action itself, not after the 0.5 s ActionDelay, which
  // would make it 2.0 s.
  RunTo(1.56);
  EXPECT_EQ(lm->ObjectiveCompleted, 1);
  EXPECT_EQ(lm->ObjectiveName, "Deliver");
  EXPECT_TRUE(carried->activeSelf());
  EXPECT_FALSE(parcel->activeSelf());
  EXPECT_EQ(player->GetComponentInChildren<Animator>()->CurrentState(0), "pickup");
  Step(1);
  ASSERT_TRUE(Active(talk));

  Put(player, talk->transform().position());
  Mark();
  EXPECT_TRUE(briefing->activeSelf());
  // The level countdown pauses during the 2 s briefing and resumes when it ends; Depot becomes
  // active by the following frame.
  EXPECT_FALSE(lm->UseTimer);
  RunTo(2.04);
  EXPECT_TRUE(lm->UseTimer);
  Step(1);
  ASSERT_TRUE(Active(depot));

  Put(vehicle, depot->transform().position());
  Step(5);
  EXPECT_EQ(lm->ObjectiveCompleted, 1) << "an exit zone waits for the vehicle to leave";
  Put(vehicle, kVehicleAway);
  Mark();
  // Completion is due 1 s after the vehicle leaves. This is the second of two objectives, so the
  // win follows at once.
  RunTo(1.04);
  EXPECT_EQ(lm->ObjectiveCompleted, 2);
  EXPECT_TRUE(eventCamera->activeSelf());
  EXPECT_EQ(Cue("Win"), 1);
  EXPECT_EQ(engine.store().GetInt("openlevel"), 2);
  EXPECT_TRUE(Alive(depot)) << "the last checkpoint stays";
  // Still counted from the vehicle leaving, as nothing has moved the mark since.
  RunTo(3.1);
  EXPECT_TRUE(hud->LevelUpPopup->activeSelf());
  EXPECT_EQ(SuccessRuns(), 1);
  EXPECT_EQ(FailureRuns(), 0);
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace wm
