#include "platform/packages/ads_sdk.h"

#include <exception>

#include "platform/core/engine.h"

namespace wm {

AdsSdk& Ads(Engine& engine) {
  if (auto* sdk = engine.FindService<AdsSdk>()) return *sdk;
  auto standIn = std::make_shared<OffDeviceAds>(engine);
  engine.SetService<AdsSdk>(standIn);
  return *standIn;
}

const char* AdCallName(AdCall call) {
  switch (call) {
    case AdCall::LoadRewarded: return "LoadRewarded";
    case AdCall::IsRewardedAvailable: return "IsRewardedAvailable";
    case AdCall::ShowRewarded: return "ShowRewarded";
    case AdCall::ShowInterstitial: return "ShowInterstitial";
    case AdCall::AddCompletedListener: return "AddCompletedListener";
    case AdCall::RewardedCompleted: return "RewardedCompleted";
  }
  return "?";
}

void OffDeviceAds::Record(AdCall call, int placement, bool answer) {
  AdRequest r;
  r.call = call;
  r.placement = placement;
  r.answer = answer;
  r.frame = engine_.time.frameCount();
  r.time = engine_.time.time();
  r.unscaledTime = engine_.time.unscaledTime();
  if (capture) requests_.push_back(r);
  if (requestListener_) requestListener_(r);
}

std::vector<AdRequest> OffDeviceAds::Requests(AdCall call) const {
  std::vector<AdRequest> out;
  for (const auto& r : requests_)
    if (r.call == call) out.push_back(r);
  return out;
}

void OffDeviceAds::SetReady(std::initializer_list<int> placements) {
  rewardedReady.fill(false);
  for (int p : placements)
    if (p >= 0 && p < kAdPlacementCount) rewardedReady[p] = true;
}

void OffDeviceAds::LoadRewardedVideo(int placement) { Record(AdCall::LoadRewarded, placement); }

bool OffDeviceAds::IsRewardedVideoAvailable(int placement) {
  // Readiness is the run's configuration: a shown video is taken as reloaded at once.
  const bool ready = placement >= 0 && placement < kAdPlacementCount && rewardedReady[placement];
  Record(AdCall::IsRewardedAvailable, placement, ready);
  return ready;
}

void OffDeviceAds::ShowRewardedVideo(int placement) {
  Record(AdCall::ShowRewarded, placement);
  // A placement with nothing loaded shows nothing, so nothing completes.
  if (placement < 0 || placement >= kAdPlacementCount || !rewardedReady[placement]) return;
  ScheduleCompletion(placement, engine_.time.unscaledTime() + rewardedDuration);
}

void OffDeviceAds::ShowInterstitial(int placement) { Record(AdCall::ShowInterstitial, placement); }

void OffDeviceAds::AddRewardedVideoCompletedListener(std::function<void()> handler, const Object* owner) {
  Record(AdCall::AddCompletedListener, -1);
  Listener l;
  l.handler = std::move(handler);
  if (owner) {
    l.owner = owner->id();
    l.owned = true;
  }
  listeners_.push_back(std::move(l));
}

void OffDeviceAds::ScheduleCompletion(int placement, double dueUnscaled) {
  // The engine's delayed actions run in game time; an advert plays in real time,
  // so the action looks once a frame until the real deadline has passed.
  engine_.scheduler.At(0, {}, [this, placement, dueUnscaled] {
    if (engine_.time.unscaledTime() + 1e-9 < dueUnscaled) {
      ScheduleCompletion(placement, dueUnscaled);
      return;
    }
    RaiseCompleted(placement);
  });
}

void OffDeviceAds::RaiseCompleted(int placement) {
  Record(AdCall::RewardedCompleted, placement);  // handlers may record more: keep the index
  const size_t eventIndex = requests_.size() - 1;
  int delivered = 0;
  // Handlers added while the event runs hear the next one, not this one.
  const size_t count = listeners_.size();
  std::vector<Listener> kept;
  kept.reserve(listeners_.size());
  std::vector<Listener> current(std::make_move_iterator(listeners_.begin()),
                                std::make_move_iterator(listeners_.begin() + static_cast<std::ptrdiff_t>(count)));
  listeners_.erase(listeners_.begin(), listeners_.begin() + static_cast<std::ptrdiff_t>(count));
  for (auto& l : current) {
    if (l.owned && engine_.objects.Get(l.owner) == nullptr) continue;  // its owner is gone: dropped
    try {
      l.handler();
    } catch (const std::exception& e) {
      engine_.log.Error(std::string("ads: rewarded-completed handler failed: ") + e.what());
    } catch (...) {
      engine_.log.Error("ads: rewarded-completed handler failed");
    }
    ++delivered;
    kept.push_back(std::move(l));
  }
  requests_[eventIndex].delivered = delivered;
  // Keep the survivors in front of any handler added meanwhile.
  kept.insert(kept.end(), std::make_move_iterator(listeners_.begin()), std::make_move_iterator(listeners_.end()));
  listeners_ = std::move(kept);
}

}  // namespace wm
