// The character kit stand-in: health and death, blows between sides, windows.

#include <limits>

#include "platform/packages/character_kit.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

using testing::EngineTest;

class CharacterKitTest : public EngineTest {
 protected:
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
  s->Damage(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s->health, 100);
  s->Damage(99);
  EXPECT_FALSE(s->isDead());
  s->Damage(5);
  EXPECT_TRUE(s->isDead());
  EXPECT_EQ(s->health, 0);
  s->Damage(5);
  EXPECT_EQ(s->health, 0);
  EXPECT_EQ(engine.log.Count("This Object didn't assign the Death Body"), 1) << "one death";
  Frames(1);
  EXPECT_EQ(engine.Find("Guard"), nullptr);
}

TEST_F(CharacterKitTest, ABlowHitsTheNearestLivingOpponentInReach) {
  KitStatus* hero = Fighter("Hero", false, {});
  KitStatus* near = Fighter("Near", true, {0, 0, 1});
  KitStatus* nearer = Fighter("Nearer", true, {0.5f, 0, 0});
  KitStatus* buddy = Fighter("Buddy", false, {0, 0, 0.2f});
  KitStatus* far = Fighter("Far", true, {0, 0, 3});

  KitAttack* heroAttack = hero->GetComponent<KitAttack>();
  heroAttack->Attack();
  EXPECT_EQ(nearer->health, 75);
  EXPECT_EQ(near->health, 100);
  nearer->Damage(100);
  heroAttack->Attack();
  EXPECT_EQ(near->health, 75) << "the dead are skipped";
  EXPECT_EQ(buddy->health, 100);
  EXPECT_EQ(far->health, 100);

  near->GetComponent<KitAttack>()->Attack();
  EXPECT_EQ(buddy->health, 75) << "an enemy hits the nearest of the other side";
  EXPECT_EQ(hero->health, 100);
}

TEST_F(CharacterKitTest, UiMasterOpensAndClosesItsWindows) {
  auto* ui = Make("Hero")->AddComponent<KitUIMaster>();
  GameObject* bag = Make("Bag");
  bag->SetActive(false);
  ui->windows = {bag, {}};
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
