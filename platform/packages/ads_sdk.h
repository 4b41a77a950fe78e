#pragma once
// The advert-mediation SDK as the game reaches it, and its off-device stand-in.
//
// Sections: the interface a real SDK implements (AdsSdk) - finding the engine's
// instance (Ads) - the stand-in (OffDeviceAds: configurable readiness and
// rewarded duration, every request recorded).
//
// Rules every implementation keeps:
// - Every call returns at once; the game never waits for an advert to close.
// - The rewarded-completed event is raised on the engine's main thread, once per
//   completed rewarded video, whichever placement showed it.
// - A handler added with an owner is skipped (and dropped) once that owner has
//   been removed from the object table: a level that was left never hears it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace wm {

class Engine;

/// Number of placements the game configures (indices 0..4).
inline constexpr int kAdPlacementCount = 5;

/// The advert calls the game makes. A real SDK adapter implements these.
class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  /// Starts loading a rewarded video for the placement; returns at once.
  virtual void LoadRewardedVideo(int placement) = 0;
  /// True when a rewarded video of the placement can be shown now.
  virtual bool IsRewardedVideoAvailable(int placement) = 0;
  /// Shows the placement's rewarded video; returns at once.
  virtual void ShowRewardedVideo(int placement) = 0;
  /// Asks for the placement's interstitial; the SDK decides whether anything shows.
  virtual void ShowInterstitial(int placement) = 0;
  /// Adds a handler of the rewarded-video-completed event. With an owner, the handler
  /// is dropped once the owner is gone. There is no removal: the game never withdraws one.
  virtual void AddRewardedVideoCompletedListener(std::function<void()> handler, const Object* owner) = 0;
};

/// The engine's advert SDK: the one installed with Engine::SetService<AdsSdk>, else
/// an OffDeviceAds installed on first use. It lives as long as the engine (across scenes).
AdsSdk& Ads(Engine& engine);

/// What a recorded advert call was.
enum class AdCall {
  LoadRewarded,
  IsRewardedAvailable,
  ShowRewarded,
  ShowInterstitial,
  AddCompletedListener,
  RewardedCompleted
};

/// Text name of a call ("LoadRewarded", "ShowInterstitial", ...).
const char* AdCallName(AdCall call);

/// One recorded call (or, for RewardedCompleted, one raised event).
struct AdRequest {
  AdCall call = AdCall::LoadRewarded;
  int placement = -1;       ///< placement index; -1 for AddCompletedListener
  bool answer = false;      ///< IsRewardedAvailable: what it answered
  uint64_t frame = 0;       ///< engine frame of the call
  double time = 0;          ///< game time of the call, seconds
  double unscaledTime = 0;  ///< real time of the call, seconds
  int delivered = 0;        ///< RewardedCompleted: handlers reached
};

/// Off-device stand-in: nothing is shown; requests are recorded, and a shown rewarded
/// video of a ready placement completes after `rewardedDuration` seconds of real time
/// (a real advert plays on while the game is paused or slowed).
class OffDeviceAds final : public AdsSdk {
 public:
  explicit OffDeviceAds(Engine& engine) : engine_(engine) {}

  /// Which placements have a rewarded video ready (default: none).
  std::array<bool, kAdPlacementCount> rewardedReady{};
  /// Real seconds from showing a rewarded video to its completion (default 5).
  double rewardedDuration = 5.0;

  void LoadRewardedVideo(int placement) override;
  bool IsRewardedVideoAvailable(int placement) override;
  void ShowRewardedVideo(int placement) override;
  void ShowInterstitial(int placement) override;
  void AddRewardedVideoCompletedListener(std::function<void()> handler, const Object* owner) override;

  /// Marks placements ready (the others not ready).
  void SetReady(std::initializer_list<int> placements);

  /// Keeps every call in requests() (default true). A long run turns it off and hears the
  /// calls through the request listener, so the record does not grow with every level.
  bool capture = true;
  /// Every call so far, oldest first (while capture is on).
  const std::vector<AdRequest>& requests() const { return requests_; }
  /// The calls of one kind, oldest first.
  std::vector<AdRequest> Requests(AdCall call) const;
  /// Handlers still registered (owners not yet found gone).
  size_t listenerCount() const { return listeners_.size(); }
  void ClearRequests() { requests_.clear(); }
  /// Called with each call as it is recorded, in order (one listener; null clears it).
  void SetRequestListener(std::function<void(const AdRequest&)> listener) { requestListener_ = std::move(listener); }

 private:
  struct Listener {
    std::function<void()> handler;
    ObjectId owner;
    bool owned = false;
  };
  void Record(AdCall call, int placement, bool answer = false);
  void ScheduleCompletion(int placement, double dueUnscaled);
  void RaiseCompleted(int placement);

  Engine& engine_;
  std::vector<AdRequest> requests_;
  std::vector<Listener> listeners_;
  std::function<void(const AdRequest&)> requestListener_;
};

}  // namespace wm
