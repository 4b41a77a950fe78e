// The character kit stand-in: health and death, blows between sides, windows, the follow camera.

#include <cmath>
#include <limits>

#include "platform/packages/character_kit.h"
#include "platform/packages/character_kit_follow_camera.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

using testing::EngineTest;

class CharacterKitTest : public EngineTest {
 protected:
  // Builds a fighter whose side is decided by KitEnemyAI alone: with it the object is an enemy,
  // without it one of the hero's side.
  KitStatus* Fighter(const char* name, bool enemy, Vector3 at) {
    GameObject* go = Make(name);
    go->transform().SetPosition(at);
    if (enemy) go->AddComponent<KitEnemyAI>();
    go->AddComponent<KitAttack>();
    return go->AddComponent<KitStatus>();
  }
};

TEST_F(CharacterKitTest, HealthRunsOutOnceAndOnlyRealBlowsCount) {
  KitStatus* s = Fighter("Guard", true, {});
  s->Damage(-10);
  s->Damage(0);
  // NaN fails every ordered comparison, so a guard written as amount <= 0 would let it through and
  // turn health into NaN.
  s->Damage(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s->health, 100);
  // 100 - 99 leaves 1, still alive. The next 5 would give -4, which is held at 0.
  s->Damage(99);
  EXPECT_FALSE(s->isDead());
  s->Damage(5);
  EXPECT_TRUE(s->isDead());
  EXPECT_EQ(s->health, 0);
  // A blow on the dead must not run the death again. The log count below would then be 2.
  s->Damage(5);
  EXPECT_EQ(s->health, 0);
  EXPECT_EQ(engine.log.Count("This Object didn't assign the Death Body"), 1) << "one death";
  // The object leaves the scene by the end of this frame, so s is not used after it.
  Frames(1);
  EXPECT_EQ(engine.Find("Guard"), nullptr);
}

TEST_F(CharacterKitTest, ABlowHitsTheNearestLivingOpponentInReach) {
  // Distances from the hero: Buddy 0.2, Nearer 0.5, Near 1, Far 3. Buddy is closest but on the
  // same side, and a blow takes 25.
  KitStatus* hero = Fighter("Hero", false, {});
  KitStatus* near = Fighter("Near", true, {0, 0, 1});
  KitStatus* nearer = Fighter("Nearer", true, {0.5f, 0, 0});
  KitStatus* buddy = Fighter("Buddy", false, {0, 0, 0.2f});
  KitStatus* far = Fighter("Far", true, {0, 0, 3});

  KitAttack* heroAttack = hero->GetComponent<KitAttack>();
  heroAttack->Attack();
  EXPECT_EQ(nearer->health, 75);
  EXPECT_EQ(near->health, 100);
  // No frame runs before the next attack, so Nearer is still in the scene and has to be passed
  // over for being dead, not for being gone.
  nearer->Damage(100);
  heroAttack->Attack();
  EXPECT_EQ(near->health, 75) << "the dead are skipped";
  EXPECT_EQ(buddy->health, 100);
  EXPECT_EQ(far->health, 100);

  // From z = 1, Buddy is 0.8 away and the hero 1.0, so Buddy takes this blow.
  near->GetComponent<KitAttack>()->Attack();
  EXPECT_EQ(buddy->health, 75) << "an enemy hits the nearest of the other side";
  EXPECT_EQ(hero->health, 100);
}

TEST_F(CharacterKitTest, UiMasterOpensAndClosesItsWindows) {
  auto* ui = Make("Hero")->AddComponent<KitUIMaster>();
  GameObject* bag = Make("Bag");
  bag->SetActive(false);
  ui->windows = {bag, {}};
  // Both calls must be harmless: an empty slot and an index past the end open nothing and do not
  // throw.
  ui->OpenWindow(1);  // unset
  ui->OpenWindow(7);  // out of range
  EXPECT_FALSE(ui->AnyWindowOpen());
  ui->OpenWindow(0);
  EXPECT_TRUE(bag->activeSelf());
  ui->CloseAllWindows();
  EXPECT_FALSE(ui->AnyWindowOpen());
}

}  // namespace
}  // namespace wm

// ------------------------------------------------------------ follow camera
namespace wm {
namespace {

class FollowCameraTest : public testing::EngineTest {
 protected:
  GameObject* hero = Make("Hero");
  KitFollowCamera* cam = Make("Camera")->AddComponent<KitFollowCamera>();
  void SetUp() override {
    InstallPhysics(engine);
    cam->SetTarget(&hero->transform());
  }
  // Distance from the pivot above the origin to the camera, which holds only while the hero stands
  // at the origin.
  float Reach() const { return Vector3::Distance(cam->transform().position(), Vector3{0, cam->pivotHeight, 0}); }
};

TEST_F(FollowCameraTest, StandsBehindAndAboveLookingDownAndComesInFrontOfAWall) {
  Frames(1);
  // The camera sits on a sloping arm of length distance: cos(tilt) gives the part behind the hero,
  // sin(tilt) the part above the pivot.
  const float tilt = cam->tilt * 3.14159265f / 180;
  EXPECT_NEAR(cam->transform().position().z, -std::cos(tilt) * cam->distance, 1e-3f);
  EXPECT_NEAR(cam->transform().position().y, cam->pivotHeight + std::sin(tilt) * cam->distance, 1e-3f);
  EXPECT_NEAR(cam->transform().eulerAngles().x, cam->tilt, 1e-3f);
  // A wall 3 m behind: the camera stands short of it, never behind it.
  GameObject* wall = Make("Wall");
  // Centred at -3.5 and 1 m deep, the wall spans z from -4 to -3, so its near face is 3 m behind
  // the hero.
  wall->transform().SetPosition({0, 1, -3.5f});
  wall->AddComponent<BoxCollider>()->size = {10, 10, 1};
  Frames(2);
  EXPECT_LT(Reach(), 3.0f);
  EXPECT_GT(cam->transform().position().z, -3.0f);
}

TEST_F(FollowCameraTest, SwingsRoundBehindTheTargetsHeadingAtItsTurnSpeed) {
  Frames(1);
  hero->transform().SetEulerAngles({0, 90, 0});
  Frames(30);  // half a second at 150 degrees a second: 75 of the 90
  EXPECT_NEAR(cam->yaw, 75.0f, 0.5f);
  // Another half second would allow 75 degrees more, but 15 remain, so the yaw must stop at 90
  // without overshooting.
  Frames(30);
  EXPECT_NEAR(cam->yaw, 90.0f, 1e-3f);
  // At heading 90 the hero faces +x, so behind is -x, at the same horizontal distance as before
  // the turn.
  EXPECT_NEAR(cam->transform().position().x, -std::cos(cam->tilt * 3.14159265f / 180) * cam->distance, 1e-2f);
}

}  // namespace
}  // namespace wm
