// The main menu: play, rate, the exit popup and the time scale at start.
// Its buttons are pressed the way a player would, through their bindings.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/menu.h"
#include "platform/packages/ads_sdk.h"
#include "platform/packages/app_service.h"
#include "platform/scene/type_of.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_event_system.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

class MenuTest : public testing::EngineTest {
 protected:
  MenuTest() {
    InstallUi(engine);
    ads = std::make_shared<OffDeviceAds>(engine);
    engine.SetService<AdsSdk>(ads);
    engine.scenes.Register("Menu", [this](Engine&, Scene&) { BuildMenu(); });
    engine.scenes.Register("levelselecion", [](Engine&, Scene&) {});
    // A level left while paused.
    engine.scenes.Register("1", [](Engine& e, Scene&) { e.time.SetTimeScale(0.001f); });
    engine.scenes.LoadSceneNow("Menu");
    Frames(1);  // the menu starts
    ads->ClearRequests();
  }

  void BuildMenu() {
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* host = Make("Menu");
    m = host->AddComponent<menu>();
    GameObject* popup = Make("ExitPopup", canvas);
    m->exitpopup = popup;
    for (const char* op : {"play", "rateus", "exit"}) BindButton(op, canvas, *m);
    for (const char* op : {"exityes", "exitno"}) BindButton(op, popup, *m);
    popup->SetActive(false);
  }

  void BindButton(const char* op, GameObject* parent, menu& target) {
    auto* button = Make(op, parent)->AddComponent<Button>();
    PersistentCall call;
    call.target = Ref<Component>(target);
    call.method = TypeOf<menu>().FindMethod(op);
    ASSERT_NE(call.method, nullptr) << op;
    button->onClick.persistentCalls.push_back(call);
  }

  /// Presses a button in the next frame's UI phase and runs that frame.
  void Press(const char* op) {
    std::string whyNot;
    ASSERT_TRUE(ClickPath(engine, op, &whyNot)) << op << ": " << whyNot;
    Frames(1);
  }

  bool popupShown() const { return m->exitpopup->activeSelf(); }

  std::shared_ptr<OffDeviceAds> ads;
  menu* m = nullptr;
};

TEST_F(MenuTest, PlayAsksForInterstitialThreeAndLoadsLevelSelectInTheSameFrame) {
  Press("play");
  ASSERT_EQ(ads->requests().size(), 1u);
  const AdRequest& r = ads->requests()[0];
  EXPECT_EQ(r.call, AdCall::ShowInterstitial);
  EXPECT_EQ(r.placement, menu::kPlayInterstitial);
  // The advert does not hold the scene back: both happened in the frame of the press.
  EXPECT_EQ(r.frame, engine.time.frameCount());
  EXPECT_EQ(engine.scenes.activeSceneName(), "levelselecion");
}

TEST_F(MenuTest, RateOpensTheStorePageAndLeavesTheRatingFlagAlone) {
  Press("rateus");
  AppService& app = engine.Service<AppService>();
  ASSERT_EQ(app.openedAddresses.size(), 1u);
  EXPECT_EQ(app.openedAddresses[0], app.StoreAddress());
  EXPECT_NE(app.StoreAddress().find("/store/apps/details?id="), std::string::npos);
  EXPECT_FALSE(engine.store().HasKey("Rated"));
  EXPECT_TRUE(ads->requests().empty());
}

TEST_F(MenuTest, ExitShowsThePopupAfterInterstitialZeroAndYesQuits) {
  EXPECT_FALSE(popupShown());
  Press("exit");
  ASSERT_EQ(ads->requests().size(), 1u);
  EXPECT_EQ(ads->requests()[0].call, AdCall::ShowInterstitial);
  EXPECT_EQ(ads->requests()[0].placement, menu::kExitInterstitial);
  EXPECT_TRUE(popupShown());

  Press("exityes");
  EXPECT_EQ(engine.Service<AppService>().quitRequests, 1);
}

TEST_F(MenuTest, NoKeepsThePopupForOneSecond) {
  Press("exit");
  Press("exitno");
  Seconds(0.95);
  EXPECT_TRUE(popupShown());
  Seconds(0.1);
  EXPECT_FALSE(popupShown());
}

TEST_F(MenuTest, ExitAgainWithinTheSecondIsStillHiddenByThePendingNo) {
  Press("exit");
  Press("exitno");
  Seconds(0.5);
  Press("exit");
  EXPECT_TRUE(popupShown());
  Seconds(0.45);
  EXPECT_TRUE(popupShown());
  Seconds(0.1);
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(ads->Requests(AdCall::ShowInterstitial).size(), 2u);
}

TEST_F(MenuTest, NoTwiceStartsTwoHidesThatBothLand) {
  Press("exit");
  Press("exitno");
  Seconds(0.3);
  Press("exitno");
  Seconds(0.75);
  EXPECT_FALSE(popupShown());  // the first one's second is over

  // Shown again meanwhile, the second no's hide still lands at its own second.
  m->exitpopup->SetActive(true);
  Seconds(0.3);
  EXPECT_FALSE(popupShown());
}

TEST_F(MenuTest, LeavingTheMenuEndsAPendingHideQuietly) {
  Press("exit");
  Press("exitno");
  engine.scenes.LoadScene("levelselecion");
  Frames(1);
  Seconds(1.5);
  EXPECT_EQ(engine.log.Count(LogLevel::Error), 0);
}

TEST_F(MenuTest, StartRestoresNormalSpeedAfterAPausedLevel) {
  engine.scenes.LoadScene("1");
  Frames(1);
  ASSERT_FLOAT_EQ(engine.time.timeScale(), 0.001f);

  engine.scenes.LoadScene("Menu");
  Frames(1);  // loaded at the end of this frame
  Frames(1);  // the menu's first frame: its start
  EXPECT_FLOAT_EQ(engine.time.timeScale(), 1.0f);
}

}  // namespace
}  // namespace wm
