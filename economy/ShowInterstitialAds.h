// The spaced interstitial shortcut: an interstitial only when at least Model::TIME_TO_SHOW_ADS
// seconds of engine time passed since the previous call; every call moves the reference time,
// so calls closer together keep postponing the next one. Main thread only.
#pragma once

namespace krvo {

void ShowInterstitialAds();

}  // namespace krvo
