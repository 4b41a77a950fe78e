#pragma once
// The advert moments of a level: which placements each one asks for, in order.
//
// A moment walks its rewarded placements and shows the first video that is
// ready; when none is, it asks for the interstitial of its own placement.
// Exactly one show request results, and the questions stop at the first yes.

#include <array>
#include <initializer_list>
#include <vector>

namespace wm {

class AdsSdk;

/// Rewarded placements to try, in order, and the interstitial to fall back to.
struct AdvertChain {
  std::vector<int> rewarded;
  int interstitial = 0;
};

namespace advert_moments {
/// Placements whose rewarded videos a level preloads at start, in order.
inline const std::array<int, 5> kPreload{0, 1, 2, 3, 4};
inline const AdvertChain kStartButton{{2, 3, 4}, 0};
inline const AdvertChain kPause{{2, 3, 4}, 1};
inline const AdvertChain kResume{{2, 3, 4}, 2};
inline const AdvertChain kSuccess{{2, 3, 4}, 3};
inline const AdvertChain kFailure{{2, 3, 4}, 4};
inline const AdvertChain kRetry{{2, 3, 4}, 4};
inline const AdvertChain kHome{{2, 3, 4}, 1};
/// The skip prefers any rewarded video: only its completion moves the player on.
inline const AdvertChain kSkip{{0, 1, 2, 3, 4}, 1};
}  // namespace advert_moments

/// Shows the first ready rewarded video of the chain, else its interstitial.
void RequestAdvert(AdsSdk& ads, const AdvertChain& chain);

/// Starts loading the level's rewarded videos (nothing is shown).
void PreloadRewardedVideos(AdsSdk& ads);

}  // namespace wm
