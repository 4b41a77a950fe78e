// Checkpoint zones: which collider counts, at which moment a zone fires, and
// the action button it offers and takes back.

#include <string>
#include <vector>

#include "tests/missions/mission_fixture.h"

namespace wm {
namespace {

using testing::MissionTest;

// Drives checkpoint zones through the physics step and reads back the outcome: HUD message, action
// button, player controls and the probe's ping and pong counts. Zones are set up first, Begin
// starts them, and then Enter, Put and Leave move bodies, each running one frame so physics sees
// the move. Zones visited more than once go through Counting, whose 1000 s completion delay keeps
// them in place between visits. The two strings here are compared with the HUD text exactly.
constexpr const char* kOutOfVehicle = "you need to be out of your vehicle";
constexpr const char* kInVehicle = "you need to be in the vehicle";

class CheckpointTriggerTest : public MissionTest {};

TEST_F(CheckpointTriggerTest, KindCheckAcceptsOnlyItsColliderAndTellsTheWrongVehicle) {
  // One walk into and out of a zone; the same message is expected at both moments. Only the player
  // and the vehicle mistaken for each other earn one: a Crate in a Player zone, or a Player in a
  // Police zone, is refused in silence.
  struct Case {
    Trigger trigger;
    std::string tag;  // of the collider walking in
    bool accepted;
    const char* message;  // HUD message, or null for none
  };
  const std::vector<Case> cases = {
      {Trigger::Player, "Player", true, nullptr},         {Trigger::Player, "PlayerVehicle", false, kOutOfVehicle},
      {Trigger::Vehicle, "PlayerVehicle", true, nullptr}, {Trigger::Vehicle, "Player", false, kInVehicle},
      {Trigger::Player, "Crate", false, nullptr},         {Trigger::Vehicle, "Rival", false, nullptr},
      {Trigger::Police, "Police", true, nullptr},         {Trigger::Police, "Player", false, nullptr},
      {Trigger::Police, "PlayerVehicle", false, nullptr},
  };
  GameObject* who = nullptr;
  std::vector<CheckPointSystem*> zones;
  for (size_t i = 0; i < cases.size(); ++i) {
    // One single-link chain per case, far apart.
    GameObject* chain = Make("Chain" + std::to_string(i));
    // Only the first checkpoint of a chain starts active, so with one shared chain every zone
    // after case 0 would be switched off and see nobody.
    zones.push_back(AddCheckpoint("CP" + std::to_string(i), {static_cast<float>(10 * i), 20, 0}, chain));
    zones.back()->trigger = cases[i].trigger;
  }
  Begin();
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(EnumInfo<Trigger>::Members()[static_cast<int>(c.trigger)].name) + " zone, " + c.tag);
    // Cleared so that text left by an earlier case cannot pass for this one's.
    message->text.clear();
    who = c.tag == "Player" ? player : c.tag == "PlayerVehicle" ? vehicle : Body("Other" + std::to_string(i), c.tag);
    Enter(who, zones[i]);
    EXPECT_EQ(ButtonShown(), c.accepted);
    EXPECT_EQ(zones[i]->otherTriggerCollider(), c.accepted ? who->GetComponent<Collider>() : nullptr);
    EXPECT_EQ(MessageShown(), c.message != nullptr);
    if (c.message) {
      EXPECT_EQ(message->text, c.message);
      RunTo(1.96);
      EXPECT_TRUE(MessageShown());
      RunTo(2.02);
      EXPECT_FALSE(MessageShown()) << "the message stays 2 seconds";
    }
    // Leaving an Enter zone runs the kind check again, message and all.
    message->text.clear();
    // The z of 5 * i keeps the parked bodies apart: the Crate of case 4 ends at z 20, the Rival of
    // case 5 at z 25.
    Leave(who, who == vehicle ? kVehicleAway : Vector3{0, -60, static_cast<float>(5 * i)});
    EXPECT_EQ(message->text, c.message ? c.message : "");
    EXPECT_FALSE(ButtonShown());
    // Counted from Enter's mark. Leaving at about 2.04 s writes the message again, so its 2
    // seconds end near 4.04 s, before the next case expects it hidden.
    RunTo(5);  // let the message go
  }
}

TEST_F(CheckpointTriggerTest, ExitZoneFiresWhenTheAcceptedColliderLeavesNeverWhenItEnters) {
  CheckPointSystem* cp = AddCheckpoint("CP1");
  CheckPointSystem* next = AddCheckpoint("CP2", {10, 0, 0});
  cp->triggerType = TriggerType::Exit;
  cp->AutoAction = true;
  Begin();
  Enter(player, cp);
  // Five frames inside with CP2 still inactive show that neither entering nor staying fires an
  // Exit zone, even with AutoAction on.
  Step(5);
  EXPECT_FALSE(Active(next));
  Leave(player);
  EXPECT_TRUE(Active(next));
  EXPECT_FALSE(Alive(cp));

  // A wrong-kind collider leaving an Exit zone hears about it and starts nothing.
  next->triggerType = TriggerType::Exit;
  next->AutoAction = true;
  Counting(next);
  Enter(vehicle, next);
  // Drops whatever entering wrote, so the text checked below can only come from leaving.
  message->text.clear();
  Leave(vehicle, kVehicleAway);
  EXPECT_EQ(message->text, kOutOfVehicle);
  EXPECT_EQ(probe->pings, 0);
}

TEST_F(CheckpointTriggerTest, StayZoneRepeatsTheWrongKindMessageEveryStepAndFiresOncePerVisit) {
  CheckPointSystem* cp = Counting(AddCheckpoint("CP1"));
  cp->triggerType = TriggerType::Stay;
  cp->AutoAction = true;
  Begin();

  Enter(vehicle, cp);
  for (int i = 0; i < 5; ++i) {
    // Clearing before each step makes every step write the message anew; one write on entry would
    // fail at the next pass.
    message->text.clear();
    Step(1);
    EXPECT_EQ(message->text, kOutOfVehicle) << "step " << i;
  }
  Leave(vehicle, kVehicleAway);
  EXPECT_EQ(probe->pings, 0);

  Enter(player, cp);
  Step(20);
  EXPECT_EQ(probe->pings, 1) << "one visit, one action";
  EXPECT_EQ(cp->otherTriggerCollider(), player->GetComponent<Collider>());
  Leave(player);
  Enter(player, cp);
  Step(3);
  EXPECT_EQ(probe->pings, 2) << "a new visit fires again";
  // Switched off inside (as boarding the vehicle does) and back on: a new visit too.
  player->SetActive(false);
  // Physics has to run while the player is off, or the zone would see one unbroken stay and the
  // count would remain 2.
  Step(3);
  player->SetActive(true);
  Step(3);
  EXPECT_EQ(probe->pings, 3);
}

TEST_F(CheckpointTriggerTest, StayZoneOffersTheButtonWhileStayingAndTakesItBackOnLeaving) {
  CheckPointSystem* cp = Counting(AddCheckpoint("CP1"));
  cp->triggerType = TriggerType::Stay;
  Begin();
  // Brings the controls up first; otherwise ControlsShown could be false below without the zone
  // having hidden anything.
  hud->onshowcontrol();
  Enter(player, cp);
  EXPECT_FALSE(ButtonShown()) << "entering is not staying";
  Step(1);
  EXPECT_TRUE(ButtonShown());
  EXPECT_FALSE(ControlsShown());
  Leave(player);
  EXPECT_FALSE(ButtonShown());
  EXPECT_TRUE(ControlsShown());
  actionButton->gameObject().SetActive(true);  // shown by anything else: not this zone's press
  actionButton->Click();
  EXPECT_EQ(probe->pings, 0);
}

TEST_F(CheckpointTriggerTest, EnterZoneOffersTheButtonAndLeavingWithoutPressingTakesItBack) {
  CheckPointSystem* cp = Counting(AddCheckpoint("CP1"));
  Begin();
  hud->onshowcontrol();

  Enter(player, cp);
  EXPECT_TRUE(ButtonShown());
  EXPECT_FALSE(ControlsShown());
  Leave(player);
  EXPECT_FALSE(ButtonShown());
  EXPECT_TRUE(ControlsShown());
  EXPECT_EQ(probe->pings, 0);

  // Entered twice before the press: the press still runs the action once.
  Enter(player, cp);
  Leave(player);
  Enter(player, cp);
  Press();
  EXPECT_EQ(probe->pings, 1);
  EXPECT_FALSE(ButtonShown());
  // The action hid the button, so leaving does not bring the controls back.
  Leave(player);
  EXPECT_FALSE(ControlsShown());
  // The action hid the button, so it is shown by hand before the click. That leaves the missing
  // binding as the reason the count stays at 1.
  actionButton->gameObject().SetActive(true);
  actionButton->Click();
  EXPECT_EQ(probe->pings, 1) << "performing dropped the binding";
}

TEST_F(CheckpointTriggerTest, APressRunsOnlyTheCheckpointThatShowedTheButton) {
  // Separate chains keep both zones active together; in one chain B would wait for A to complete,
  // which Counting puts off for 1000 s.
  GameObject* chainA = Make("ChainA");
  GameObject* chainB = Make("ChainB");
  CheckPointSystem* a = Counting(AddCheckpoint("A", {0, 0, 0}, chainA), "Ping");
  CheckPointSystem* b = Counting(AddCheckpoint("B", {10, 0, 0}, chainB), "Pong");
  Begin();
  Enter(player, a);
  Leave(player);
  Enter(player, b);
  Press();
  EXPECT_EQ(probe->pings, 0) << "A's binding went when its button was hidden";
  EXPECT_EQ(probe->pongs, 1);
}

TEST_F(CheckpointTriggerTest, LeavingAnAutoZoneHidesTheButtonAnotherZoneShows) {
  GameObject* chainB = Make("ChainB");
  GameObject* chainC = Make("ChainC");
  // Zones are 2 m wide, so B spans x -1 to 1 and C spans 1 to 3. They meet at x = 1, where a body
  // straddles both. Counting also keeps C alive after it fires, so it is still there to notice the
  // player leaving.
  CheckPointSystem* b = Counting(AddCheckpoint("B", {0, 0, 0}, chainB), "Pong");  // offers the button
  CheckPointSystem* c = Counting(AddCheckpoint("C", {2, 0, 0}, chainC), "Ping");  // automatic
  c->AutoAction = true;
  Begin();
  hud->onshowcontrol();
  (void)b;
  Put(player, {2.5f, 0, 0});  // in C only
  EXPECT_EQ(probe->pings, 1);
  Put(player, {1, 0, 0});  // in both
  EXPECT_TRUE(ButtonShown());
  EXPECT_FALSE(ControlsShown());
  // B still holds the player, yet C's leaving hides the one shared button and brings the controls
  // back. B gets no new enter moment, so it does not offer the button again.
  Put(player, {-0.5f, 0, 0});  // left C, still in B
  EXPECT_FALSE(ButtonShown());
  EXPECT_TRUE(ControlsShown());
  actionButton->gameObject().SetActive(true);
  actionButton->Click();
  EXPECT_EQ(probe->pongs, 0) << "hiding the button dropped B's binding too";
}

TEST_F(CheckpointTriggerTest, OnlyAStartedCheckpointCarriesTheTagCP) {
  CheckPointSystem* cp = AddCheckpoint("CP1");
  CheckPointSystem* next = AddCheckpoint("CP2", {10, 0, 0});
  cp->AutoAction = true;
  Begin();
  EXPECT_EQ(cp->tag(), "CP");
  EXPECT_EQ(next->tag(), "Untagged");
  // The test assigns none of these three; the checkpoint holds them by the end of the first frame.
  EXPECT_EQ(cp->actionTriggerButton(), actionButton);
  EXPECT_EQ(cp->levelManager(), lm);
  EXPECT_EQ(cp->playerAnimator(), player->GetComponentInChildren<Animator>());
  Enter(player, cp);
  // Enter's frame completes CP1 and activates CP2; CP2 needs one more frame to start and take the
  // tag.
  Step(1);
  EXPECT_EQ(next->tag(), "CP");
}

}  // namespace
}  // namespace wm
