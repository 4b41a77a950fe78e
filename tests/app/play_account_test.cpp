// The play account: a level's row opens with the gameplay scene and closes with its result.

#include <gtest/gtest.h>

#include <sstream>

#include "app/play_account.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "platform/store/key_value_store.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

class PlayAccountTest : public testing::EngineTest {
 protected:
  PlayAccountTest() {
    GameObject* gm = Make("GameManager");
    hud = gm->AddComponent<HUD_PopupManager>();
    lm = Make("LevelManager")->AddComponent<LevelManager>();
    // One loop fills three HUD fields through member pointers. The popups start inactive, so
    // activating one later stands for its appearance.
    for (auto field :
         {&HUD_PopupManager::PausePopup, &HUD_PopupManager::LevelUpPopup, &HUD_PopupManager::LevelFailPopup}) {
      GameObject* popup = Make("Popup", gm);
      popup->SetActive(false);
      hud->*field = popup;
    }
    engine.store().SetInt("key", 4);
  }
  void Scene(const char* name) { account.OnEvent(Json{{"ev", "scene"}, {"name", name}}, engine); }

  // out comes before account because members are built in declaration order and account is
  // constructed from it.
  std::ostringstream out;
  PlayAccount account{out};
  HUD_PopupManager* hud = nullptr;
  LevelManager* lm = nullptr;
};

TEST_F(PlayAccountTest, ALevelEndsWithTheFirstResultPopupAndItsObjectivesAreCounted) {
  Scene("1");
  lm->ObjectiveName = "ReachCar";
  account.AfterFrame(engine);
  // The count rises and the name changes between two AfterFrame calls, yet the account must report
  // ReachCar, the name seen at the previous call, and not Drive.
  lm->ObjectiveCompleted = 1;
  lm->ObjectiveName = "Drive";
  hud->PausePopup->SetActive(true);
  account.AfterFrame(engine);
  hud->LevelUpPopup->SetActive(true);
  account.AfterFrame(engine);
  hud->LevelFailPopup->SetActive(true);  // after the result: not a second row
  account.AfterFrame(engine);
  account.Finish(engine);
  ASSERT_EQ(account.levels().size(), 1u);
  EXPECT_EQ(account.levels()[0].level, 4);
  EXPECT_EQ(account.levels()[0].result, "success");
  EXPECT_TRUE(account.HasResult(4));
  const std::string text = out.str();
  EXPECT_NE(text.find("objective completed: ReachCar"), std::string::npos) << text;
  EXPECT_NE(text.find("popup: pause"), std::string::npos);
  EXPECT_NE(text.find("level 4: success"), std::string::npos);
  EXPECT_NE(text.find("4      success"), std::string::npos) << text;
}

TEST_F(PlayAccountTest, LeavingTheGameplaySceneOrStoppingClosesTheRow) {
  // The first "1" opens a row and Menu closes it as left. The next "1" opens another, which the
  // reload closes as left while opening a third, and Finish closes that one as unfinished. Neither
  // word counts as a result for HasResult.
  Scene("1");
  Scene("Menu");
  Scene("1");
  Scene("1");  // the level reloaded
  account.Finish(engine);
  ASSERT_EQ(account.levels().size(), 3u);
  EXPECT_EQ(account.levels()[0].result, "left");
  EXPECT_EQ(account.levels()[1].result, "left");
  EXPECT_EQ(account.levels()[2].result, "unfinished");
  EXPECT_FALSE(account.HasResult(4));
}

}  // namespace
}  // namespace wm
