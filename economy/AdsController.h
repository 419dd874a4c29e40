// The app's one entry to the ad network for the banner, the interstitial and the rewarded
// video. A component placed by the app's start (first copy wins, kept across scenes); main
// thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/SingletonTemplate.h"

namespace krvo {

class AdsController : public SingletonTemplate<AdsController> {
public:
    enum class Position : int32_t { NONE = 0, BOTTOM = 1, LEFT_BOTTOM = 2 };

    // NONE hides the banner; BOTTOM shows it at the bottom, LEFT_BOTTOM at the bottom left.
    void ShowBanner(Position position);
    void HideBanner();
    // Shows a rewarded video; callback(earned) comes once, on a later frame: true when the
    // player watched it to the end, false when it was closed early or none could be shown.
    void ShowRewarded(std::function<void(bool)> callback);
    void ShowInterstitial();

    // The placed controller's rewarded video; without one, callback(false) at once.
    static void ShowRewardedOrRefuse(std::function<void(bool)> callback);
};

}  // namespace krvo
