/*
 * Walks an advert chain until one show request is made; loading the videos is a separate step that
 * has to come earlier.
 */
#include "level/advert_moments.h"

#include "platform/packages/ads_sdk.h"

namespace wm {

void RequestAdvert(AdsSdk& ads, const AdvertChain& chain) {
  for (int p : chain.rewarded) {
    if (ads.IsRewardedVideoAvailable(p)) {
      ads.ShowRewardedVideo(p);
      return;
    }
  }
  ads.ShowInterstitial(chain.interstitial);
}

void PreloadRewardedVideos(AdsSdk& ads) {
  for (int p : advert_moments::kPreload) ads.LoadRewardedVideo(p);
}

}  // namespace wm
