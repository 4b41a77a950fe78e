// Doors and the garage, driven through real trigger volumes, one physics step per frame.

#include "level/LevelManager.h"
#include "platform/anim/animator.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "scripts/DoorAnimationSystem.h"
#include "scripts/GarageDoorController.h"
#include "scripts/MainDoor.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

// Moves bodies in and out of trigger volumes at the origin and reads what the door scripts did
// from an Animator's integer parameter, its call history and the engine log. Bodies wait at x = 20
// until In puts them at the centre, and a move has an effect only once Steps has run a frame,
// because trigger events come from the physics step. A derived SetUp calls this one first, so
// physics and the history limit are in place before any collider or animator is made.
class DoorsTest : public testing::EngineTest {
 protected:
  // Frame time handed to Steps, making one frame one physics step. The tests that count stay
  // events per frame depend on that.
  static constexpr float kStep = 0.02f;
  void SetUp() override {
    InstallPhysics(engine);
    engine.Service<AnimatorSettings>().historyLimit = 256;  // the tests count the doors' calls
  }

  /// A trigger volume at the origin.
  GameObject* Zone(const char* name, GameObject* parent = nullptr) {
    GameObject* go = Make(name, parent);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {4, 4, 4};
    box->isTrigger = true;
    return go;
  }
  GameObject* Body(const char* name, const char* tag) {
    GameObject* go = Make(name);
    go->tag = tag;
    go->AddComponent<SphereCollider>()->radius = 0.3f;
    // Start outside: the box reaches 2 units from the origin, so a sphere of radius 0.3 at x = 20
    // is well clear of it.
    Out(go);
    return go;
  }
  /// The level manager as the garage finds it: by tag. Disabled, so only its state matters.
  LevelManager* Manager(PlayerState state) {
    GameObject* go = Make("LevelManager");
    go->tag = LevelManager::kTag;
    auto* lm = go->AddComponent<LevelManager>();
    lm->SetEnabled(false);
    lm->SetPlayerState(state);
    return lm;
  }
  static void In(GameObject* go) { go->transform().SetPosition({0, 0, 0}); }
  static void Out(GameObject* go) { go->transform().SetPosition({20, 0, 0}); }
  void Steps(int n = 1) { Frames(n, kStep); }
  // Counts SetInteger calls, including those that write the value already there. This tells "wrote
  // 0" from "wrote nothing", which GetInteger cannot. Call ClearHistory first to count from a
  // given moment.
  int Writes(const Animator& a, const char* parameter) const {
    int n = 0;
    for (const AnimatorCall& c : a.history()) n += c.kind == AnimatorCallKind::SetInteger && c.name == parameter;
    return n;
  }
};

class GarageTest : public DoorsTest {
 protected:
  // Makes no level manager: each test adds its own, at the moment and in the state it needs.
  void SetUp() override {
    DoorsTest::SetUp();
    GameObject* zone = Zone("Garage");
    garage = zone->AddComponent<GarageDoorController>();
    GameObject* door = Make("GarageDoor");
    anim = door->AddComponent<Animator>();
    garage->GarageDoor = &door->transform();
    player = Body("Player", "Player");
    vehicle = Body("Car", "PlayerVehicle");
  }
  int Door() const { return anim->GetInteger("door"); }
  GarageDoorController* garage = nullptr;
  Animator* anim = nullptr;
  GameObject* player = nullptr;
  GameObject* vehicle = nullptr;
};

TEST_F(GarageTest, OpensOnlyForTheBodyThePlayerIsUsing) {
  struct Case {
    PlayerState state;
    const char* body;
    bool opens;
  };
  LevelManager* lm = Manager(PlayerState::onFoot);
  for (Case c : {Case{PlayerState::onFoot, "Player", true}, Case{PlayerState::onFoot, "Car", false},
                 Case{PlayerState::onRide, "Player", false}, Case{PlayerState::onRide, "Car", true}}) {
    SCOPED_TRACE(std::string(c.body) + (c.state == PlayerState::onFoot ? " on foot" : " riding"));
    // The std::string makes this a comparison of text; two const char* would compare addresses.
    GameObject* body = c.body == std::string("Player") ? player : vehicle;
    lm->SetPlayerState(c.state);
    // Each case starts with a shut door and an empty log, so nothing carries over from the case
    // before.
    anim->SetInteger("door", 0);
    engine.log.Clear();
    Steps();
    In(body);
    Steps();
    EXPECT_EQ(Door(), c.opens ? 1 : 0);
    EXPECT_EQ(engine.log.Count("enter"), c.opens ? 1 : 0);
    // The entering step logs "enter" but no "stay", so three more steps give exactly three stays.
    Steps(3);
    EXPECT_EQ(engine.log.Count("stay"), c.opens ? 3 : 0);
    Out(body);
    Steps();
    EXPECT_EQ(Door(), 0);
    EXPECT_EQ(engine.log.Count("exit"), c.opens ? 1 : 0);
  }
}

TEST_F(GarageTest, ALeaveWhileClosedWritesAndLogsNothing) {
  LevelManager* lm = Manager(PlayerState::onRide);
  Steps();
  In(player);  // walks in while the level manager says riding: the door stays shut
  Steps(2);
  // From here the player would be let in again, so only the shut door keeps the exit silent. No
  // step may run between this and Out: a stay event would open the door.
  lm->SetPlayerState(PlayerState::onFoot);
  anim->ClearHistory();
  engine.log.Clear();
  Out(player);
  Steps();
  EXPECT_EQ(Writes(*anim, "door"), 0);
  EXPECT_EQ(engine.log.Count("exit"), 0);
}

// A leave closes the door without regard to who else is inside, so it reads 0 for one step until
// the other body's stay event.
TEST_F(GarageTest, OneLeavingClosesAndTheOneInsideReopensAtTheNextStep) {
  Manager(PlayerState::onFoot);
  GameObject* other = Body("Player2", "Player");
  Steps();
  In(player);
  In(other);
  Steps(2);
  ASSERT_EQ(Door(), 1);
  Out(player);
  Steps();
  EXPECT_EQ(Door(), 0) << "the leave closes the door";
  EXPECT_EQ(engine.log.Count("exit"), 1);
  Steps();
  EXPECT_EQ(Door(), 1) << "the stay of the body inside opens it again";
}

TEST_F(GarageTest, LooksTheLevelManagerUpAgainWhileItIsMissing) {
  Steps();  // started without a level manager
  In(player);
  Steps();
  EXPECT_EQ(Door(), 0);
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 1) << "reported once, not every step";
  Steps(3);
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 1);

  // The player is already inside, so no new enter event comes; a stay event has to find the
  // manager and open the door.
  Manager(PlayerState::onFoot);
  Steps();
  EXPECT_EQ(Door(), 1) << "found at the next trigger event";
}

TEST_F(DoorsTest, SimpleDoorEnablesItsAnimatorForThePlayerOnceAndForGood) {
  GameObject* zone = Zone("DoorZone");
  auto* system = zone->AddComponent<DoorAnimationSystem>();
  auto* doorAnim = Make("Door")->AddComponent<Animator>();
  doorAnim->SetEnabled(false);
  system->DoorAnimator = doorAnim;
  GameObject* player = Body("Player", "Player");
  GameObject* car = Body("Car", "PlayerVehicle");
  Steps();

  // The car goes in first and remains there. The animator must still be off then, which shows that
  // the player's tag is what switches it on.
  In(car);
  Steps();
  EXPECT_FALSE(doorAnim->enabled());
  In(player);
  Steps();
  EXPECT_TRUE(doorAnim->enabled());
  Out(player);
  Steps();
  EXPECT_TRUE(doorAnim->enabled());
}

class MainDoorTest : public DoorsTest {
 protected:
  void SetUp() override {
    DoorsTest::SetUp();
    // The animator sits on the door above the trigger volume.
    GameObject* doorObject = Make("MainDoorFrame");
    anim = doorObject->AddComponent<Animator>();
    door = Zone("Doorway", doorObject)->AddComponent<MainDoor>();
    // With 2 here, a door that wrote a fixed 1 would fail the test.
    door->value = 2;
    body = Body("Crate", "Untagged");
  }
  int Door() const { return anim->GetInteger("MainDoor"); }
  Animator* anim = nullptr;
  MainDoor* door = nullptr;
  GameObject* body = nullptr;
};

TEST_F(MainDoorTest, OpensToItsValueForAnyBodyAndClosesThreeSecondsAfterTheExit) {
  Steps();
  In(body);
  Steps();
  EXPECT_EQ(Door(), 2);
  Out(body);
  Steps();
  // 2.9 s after the exit step the door is still open; another 0.15 s makes 3.05 s, just past the
  // three-second delay.
  Seconds(2.9, kStep);
  EXPECT_EQ(Door(), 2);
  Seconds(0.15, kStep);
  EXPECT_EQ(Door(), 0);
}

TEST_F(MainDoorTest, ABodyBackWithinThreeSecondsIsShutInByItsEarlierExit) {
  Steps();
  In(body);
  Steps();
  Out(body);
  Steps();
  // Counted from the exit: back in at about 1 s, still open at about 2.9 s, shut by about 3.05 s.
  // The return does not cancel or restart the timer.
  Seconds(1, kStep);
  In(body);
  Steps();
  EXPECT_EQ(Door(), 2) << "open again on return";
  Seconds(1.9, kStep);
  EXPECT_EQ(Door(), 2);
  Seconds(0.15, kStep);
  EXPECT_EQ(Door(), 0) << "closed by the first exit's timer, body still inside";
}

TEST_F(MainDoorTest, ValueZeroWritesZeroSoTheDoorStaysShut) {
  door->value = 0;
  Steps();
  In(body);
  Steps();
  // The parameter is 0 before and after, so only the call history can show that the enter event
  // wrote it, and wrote it once.
  EXPECT_EQ(Writes(*anim, "MainDoor"), 1);
  EXPECT_EQ(Door(), 0);
}

TEST_F(DoorsTest, MainDoorWithoutAnAnimatorIsReportedOnceAndIgnoresItsEvents) {
  Zone("Doorway")->AddComponent<MainDoor>()->value = 1;
  GameObject* body = Body("Crate", "Untagged");
  Steps();
  In(body);
  Steps(2);
  Out(body);
  // Four seconds outlast the three-second closing delay, so a close left pending by the exit would
  // also have run and could have added a second error.
  Seconds(4, kStep);
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(engine.log.Contains("no Animator on this object or above"));
}

}  // namespace
}  // namespace wm
