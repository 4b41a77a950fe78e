// Trigger behaviours of the gameplay scene: the forbidden zone and the ball the
// player pushes.

#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "tests/level/level_fixture.h"
#include "world/AvoidObject.h"
#include "world/BallMovement.h"

namespace wm {
namespace {

using testing::LevelTest;

class SmallBehavioursTest : public LevelTest {
 protected:
  static constexpr float kStep = 0.02f;  // one physics step per frame

  void SetUp() override {
    Build();
    InstallPhysics(engine);
    SetObjectives({Objective("Walk", "Walk on", 60)});
    player->AddComponent<BoxCollider>();
    vehicle->AddComponent<BoxCollider>()->size = {2, 1.5f, 2};
    Away(player);
    Away(vehicle);
  }
  void Steps(int n) { Frames(n, kStep); }
  static void Away(GameObject* go) { go->transform().SetPosition({50, 0, 50}); }
  static void At(GameObject* go, Vector3 p) { go->transform().SetPosition(p); }
  GameObject* TriggerBox(const char* name) {
    GameObject* go = Make(name);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    return go;
  }
};

TEST_F(SmallBehavioursTest, ForbiddenZoneFailsTheLevelOncePerEntryOfThePlayerOnly) {
  TriggerBox("Zone")->AddComponent<AvoidObject>();
  Steps(2);

  At(vehicle, {0, 0, 0});
  Steps(3);
  EXPECT_EQ(FailureRuns(), 0) << "the vehicle is ignored";
  Away(vehicle);

  At(player, {0, 0, 0});
  Steps(5);  // entering, then staying
  EXPECT_EQ(FailureRuns(), 1);
  Away(player);
  Steps(2);
  At(player, {0.5f, 0, 0});
  Steps(2);
  EXPECT_EQ(FailureRuns(), 2) << "each new entry fails again";
}

TEST_F(SmallBehavioursTest, BallGetsTheSamePushFromEverySideAndOnlyFromThePlayer) {
  // A solid ball inside a wider trigger: the player touches the trigger, not the ball.
  GameObject* ball = Make("Ball");
  ball->AddComponent<SphereCollider>();
  auto* reach = ball->AddComponent<SphereCollider>();
  reach->radius = 1;
  reach->isTrigger = true;
  auto* body = ball->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->mass = 2;
  ball->AddComponent<BallMovement>();
  GameObject* crate = Make("Crate");
  crate->AddComponent<BoxCollider>();
  Away(crate);
  Steps(2);

  At(crate, {0, 0, 0});
  Steps(3);
  EXPECT_EQ(body->velocity(), (Vector3{})) << "other colliders do not push";
  Away(crate);

  // One push = (0.1, 0, 1) N x 0.02 s / 2 kg, however the player comes in.
  const Vector3 push = BallMovement::kPush * (kStep / body->mass);
  const Vector3 sides[] = {{-1.2f, 0, 0}, {1.2f, 0, 0}, {0, 0, -1.2f}, {0, 0, 1.2f}};
  int pushes = 0;
  for (Vector3 side : sides) {
    SCOPED_TRACE(side.x + side.z * 10);
    Away(player);
    body->SetVelocity({});
    ball->transform().SetPosition({});
    Steps(2);
    At(player, side);
    Steps(3);  // enter, the push at the next step, then staying
    ++pushes;
    EXPECT_NEAR(Vector3::Distance(body->velocity(), push), 0, 1e-6f) << "pushes so far " << pushes;
  }
}

}  // namespace
}  // namespace wm
