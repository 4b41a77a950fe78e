// The off-device advert SDK: readiness, real-time completion, owners that are gone.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/packages/ads_sdk.h"
#include "tests/engine_fixture.h"

namespace wm {
namespace {

// Installs an OffDeviceAds as the engine's AdsSdk and checks what it records and when its
// listeners are called. Tests mark placements ready, show an advert, then run the engine, since
// completions arrive only as its time passes. The fixture keeps its own pointer to reach the
// recording and set-up calls of the concrete type.
class AdsSdkTest : public testing::EngineTest {
 protected:
  AdsSdkTest() : ads(std::make_shared<OffDeviceAds>(engine)) { engine.SetService<AdsSdk>(ads); }
  std::shared_ptr<OffDeviceAds> ads;
};

TEST_F(AdsSdkTest, EngineHandsOutTheInstalledSdkOrOneStandIn) {
  EXPECT_EQ(&Ads(engine), ads.get());
  Engine other;
  AdsSdk& first = Ads(other);
  EXPECT_EQ(&Ads(other), &first);
  EXPECT_NE(dynamic_cast<OffDeviceAds*>(&first), nullptr);
}

TEST_F(AdsSdkTest, RecordsEveryCallWithFrameAndTimes) {
  ads->SetReady({3});
  Frames(2);
  ads->LoadRewardedVideo(0);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable(2));
  EXPECT_TRUE(ads->IsRewardedVideoAvailable(3));
  EXPECT_FALSE(ads->IsRewardedVideoAvailable(7));  // outside the configured placements
  ads->ShowInterstitial(4);

  // Availability questions are recorded along with their answers, so the load, three questions and
  // the interstitial make five entries.
  const auto& r = ads->requests();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].call, AdCall::LoadRewarded);
  EXPECT_EQ(r[1].placement, 2);
  EXPECT_FALSE(r[1].answer);
  EXPECT_TRUE(r[2].answer);
  EXPECT_EQ(r[4].call, AdCall::ShowInterstitial);
  EXPECT_EQ(r[4].placement, 4);
  EXPECT_EQ(r[4].frame, 2u);
  EXPECT_DOUBLE_EQ(r[4].unscaledTime, engine.time.unscaledTime());
}

TEST_F(AdsSdkTest, RewardedVideoCompletesAfterItsDurationInRealTimeEvenWhenPaused) {
  ads->SetReady({0});
  ads->rewardedDuration = 1.0;
  int completions = 0;
  ads->AddRewardedVideoCompletedListener([&] { ++completions; }, nullptr);
  // At this scale 3 real seconds are about 0.003 game seconds, so a completion timed on the scaled
  // clock would not come within the test.
  engine.time.SetTimeScale(0.001f);

  ads->ShowRewardedVideo(0);
  engine.RunFor(0.9);
  EXPECT_EQ(completions, 0);
  engine.RunFor(0.2);
  EXPECT_EQ(completions, 1);
  engine.RunFor(2.0);
  EXPECT_EQ(completions, 1);  // one show, one completion

  auto events = ads->Requests(AdCall::RewardedCompleted);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].placement, 0);
  EXPECT_EQ(events[0].delivered, 1);
}

// Placement 0 is not ready, and placement 1 is ready but shown as an interstitial. The wait
// outlasts the video's duration, so a late completion would be caught.
TEST_F(AdsSdkTest, NothingCompletesForAPlacementWithNothingReadyOrAnInterstitial) {
  ads->SetReady({1});
  int completions = 0;
  ads->AddRewardedVideoCompletedListener([&] { ++completions; }, nullptr);
  ads->ShowRewardedVideo(0);
  ads->ShowInterstitial(1);
  engine.RunFor(ads->rewardedDuration + 1);
  EXPECT_EQ(completions, 0);
}

TEST_F(AdsSdkTest, EveryHandlerHearsEveryCompletionWhicheverPlacementShowedIt) {
  ads->SetReady({2, 4});
  ads->rewardedDuration = 0.5;
  std::vector<int> heard;
  ads->AddRewardedVideoCompletedListener([&] { heard.push_back(1); }, nullptr);
  ads->AddRewardedVideoCompletedListener([&] { heard.push_back(2); }, nullptr);
  ads->ShowRewardedVideo(2);
  engine.RunFor(0.25);
  // The second show starts while the first still plays: they complete at 0.5 s and 0.75 s, and
  // neither replaces the other.
  ads->ShowRewardedVideo(4);
  engine.RunFor(1.0);
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(AdsSdkTest, CompletionNeverReachesAHandlerWhoseOwnerIsGone) {
  ads->SetReady({0});
  GameObject* owner = Make("Owner");
  GameObject* stays = Make("Stays");
  int toGone = 0, toLive = 0;
  ads->AddRewardedVideoCompletedListener([&] { ++toGone; }, owner);
  ads->AddRewardedVideoCompletedListener([&] { ++toLive; }, stays);
  ads->ShowRewardedVideo(0);
  // The owner goes after the show but before the completion, so the check has to be made at
  // delivery. Its listener is also dropped, leaving a count of 1.
  engine.Destroy(owner);
  engine.RunFor(ads->rewardedDuration + 0.5);

  EXPECT_EQ(toGone, 0);
  EXPECT_EQ(toLive, 1);
  EXPECT_EQ(ads->listenerCount(), 1u);
}

TEST_F(AdsSdkTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  ads->SetReady({0});
  int after = 0;
  // The throwing handler is added first, so the second one running shows that delivery goes on
  // past the exception.
  ads->AddRewardedVideoCompletedListener([] { throw std::runtime_error("boom"); }, nullptr);
  ads->AddRewardedVideoCompletedListener([&] { ++after; }, nullptr);
  ads->ShowRewardedVideo(0);
  engine.RunFor(ads->rewardedDuration + 0.5);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(engine.log.Contains("boom"));
}

}  // namespace
}  // namespace wm
