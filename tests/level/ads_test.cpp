// Which adverts each moment of a level asks for, in which order, and the fallback.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/level/game_manager_fixture.h"

namespace wm {
namespace {

using testing::GameManagerTest;

/// The SDK calls of one moment in a compact form: "?2" asks placement 2,
/// "R3" shows its rewarded video, "I4" the interstitial of placement 4.
std::vector<std::string> Calls(const OffDeviceAds& ads) {
  // Entries keep the order in which the requests were recorded, so one vector comparison checks
  // both the calls and their sequence. A moment that asks for nothing gives an empty vector.
  std::vector<std::string> out;
  for (const auto& r : ads.requests()) {
    switch (r.call) {
      case AdCall::IsRewardedAvailable: out.push_back("?" + std::to_string(r.placement)); break;
      case AdCall::ShowRewarded: out.push_back("R" + std::to_string(r.placement)); break;
      case AdCall::ShowInterstitial: out.push_back("I" + std::to_string(r.placement)); break;
      case AdCall::LoadRewarded: out.push_back("L" + std::to_string(r.placement)); break;
      // The listener and completion entries carry no placement number: a completion is not tied to
      // the placement that was shown.
      case AdCall::AddCompletedListener: out.push_back("+"); break;
      case AdCall::RewardedCompleted: out.push_back("done"); break;
    }
  }
  return out;
}

using V = std::vector<std::string>;

// Both columns are checked on the same game manager, so op runs twice in a row and has to give the
// full sequence the second time as well.
struct Moment {
  const char* name;
  std::function<void(GameManager&)> op;
  V noneReady;  // nothing ready: the whole chain, then the interstitial
  V lateReady;  // ready at placements 3 and 4 only
};

TEST_F(GameManagerTest, EachMomentWalksItsPlacementsAndFallsBackToItsInterstitial) {
  // With 3 and 4 ready, a chain asks 2 (no), then 3 (yes), shows 3 and stops, so "?4" is missing
  // from the second column. Skip alone starts at placement 0 and adds a listener, even when it
  // ends at an interstitial.
  const Moment moments[] = {
      {"start button", [](GameManager& g) { g.StartOK(); }, {"?2", "?3", "?4", "I0"}, {"?2", "?3", "R3"}},
      {"pause", [](GameManager& g) { g.OnPause(); }, {"?2", "?3", "?4", "I1"}, {"?2", "?3", "R3"}},
      {"resume", [](GameManager& g) { g.OnResume(); }, {"?2", "?3", "?4", "I2"}, {"?2", "?3", "R3"}},
      {"success", [](GameManager& g) { g.onSuccess(); }, {"?2", "?3", "?4", "I3"}, {"?2", "?3", "R3"}},
      {"failure", [](GameManager& g) { g.onFail(); }, {"?2", "?3", "?4", "I4"}, {"?2", "?3", "R3"}},
      {"retry", [](GameManager& g) { g.onReload(); }, {"?2", "?3", "?4", "I4"}, {"?2", "?3", "R3"}},
      {"home", [](GameManager& g) { g.onHome(); }, {"?2", "?3", "?4", "I1"}, {"?2", "?3", "R3"}},
      {"skip",
       [](GameManager& g) { g.onVideoSkip(); },
       {"?0", "?1", "?2", "?3", "?4", "I1", "+"},
       {"?0", "?1", "?2", "?3", "R3", "+"}},
      {"next level", [](GameManager& g) { g.onNextLevel(); }, {}, {}},
      {"home after success", [](GameManager& g) { g.onHomeSuccess(); }, {}, {}},
      {"rate now", [](GameManager& g) { g.onRateUs(); }, {}, {}},
      {"rate later", [](GameManager& g) { g.OnRateUsLater(); }, {}, {}},
      {"close objectives", [](GameManager& g) { g.onHideObjective(); }, {}, {}},
  };
  Build(2);
  // The first frame runs the start-up, which asks for five video loads; ClearRequests drops them
  // before the first row is compared.
  Frames(1);
  for (const auto& m : moments) {
    SCOPED_TRACE(m.name);
    ads->SetReady({});
    ads->ClearRequests();
    m.op(*gm);
    EXPECT_EQ(Calls(*ads), m.noneReady);

    ads->SetReady({3, 4});
    ads->ClearRequests();
    m.op(*gm);
    EXPECT_EQ(Calls(*ads), m.lateReady);
  }
}

TEST_F(GameManagerTest, TheFirstReadyPlacementOfTheChainIsShown) {
  Build(1);
  Frames(1);
  ads->SetReady({2, 3, 4});
  ads->ClearRequests();
  gm->OnPause();
  EXPECT_EQ(Calls(*ads), (V{"?2", "R2"}));

  // Placement 0 is ready but belongs to the skip chain only. Resume starts at 2, finds nothing up
  // to 4 and shows its interstitial.
  ads->SetReady({0});  // not on the pause chain
  ads->ClearRequests();
  gm->OnResume();
  EXPECT_EQ(Calls(*ads), (V{"?2", "?3", "?4", "I2"}));
}

// Level 2 leads to level 3, which openlevel 3 already allows, so the handler may store 3 as the
// selection.
TEST_F(GameManagerTest, SkipWithVideoZeroReadyShowsItAndItsCompletionRunsTheHandler) {
  store().SetInt("openlevel", 3);
  Build(2);
  Frames(1);
  ads->SetReady({0, 2});
  ads->ClearRequests();
  gm->onVideoSkip();
  EXPECT_EQ(Calls(*ads), (V{"?0", "R0", "+"}));

  // The extra half second leaves frames for the completion and for the scene change it requests.
  engine.RunFor(ads->rewardedDuration + 0.5);
  EXPECT_EQ(store().GetInt("key"), 3);
  EXPECT_EQ(scene(), "levelselecion");
}

TEST_F(GameManagerTest, EveryFlowGoesOnWithoutWaitingForItsAdvert) {
  ads->SetReady({2});
  Build(1);
  Frames(1);
  gm->OnPause();
  EXPECT_TRUE(Active(hud->PausePopup));  // in the same step as the advert request
  EXPECT_FLOAT_EQ(timeScale(), 0.001f);
}

}  // namespace
}  // namespace wm
