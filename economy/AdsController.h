// The app's one entry to the ad network for the banner and the rewarded video. A component
// placed by the app's start (first copy wins, kept across scenes); main thread only.
//
// Place() builds the ads objects as the app keeps them: the bootstrap (which makes the
// rewarded-video helper), the banner and interstitial helpers, this controller and the banner
// placement; RegisterTemplates() (idempotent, called by Place) registers the rewarded-video
// helper's template, which sets the ad-unit ids.
#pragma once

#include <cstdint>
#include <functional>

#include "economy/AdnetBannerHelper.h"
#include "foundation/SingletonTemplate.h"
#include "platform/engine/Ref.h"

namespace engine {
class SceneObject;
}

namespace krvo {

class AdsController : public SingletonTemplate<AdsController> {
public:
    enum class Position : int32_t { NONE = 0, BOTTOM = 1, LEFT_BOTTOM = 2 };

    // The ad-unit ids of the app, a deployment value.
    static constexpr const char* BANNER_ID_ANDROID = "krvo-banner-android";
    static constexpr const char* BANNER_ID_IOS = "krvo-banner-ios";
    static constexpr const char* INTERSTITIAL_ID = "krvo-interstitial";
    static constexpr const char* REWARDED_ID_ANDROID = "krvo-rewarded-android";
    static constexpr const char* REWARDED_ID_IOS = "krvo-rewarded-ios";

    static void RegisterTemplates();
    // Idempotent: a second call finds the objects in place.
    static engine::SceneObject& Place();

    // NONE hides the banner; BOTTOM shows it at the bottom, LEFT_BOTTOM at the bottom left.
    void ShowBanner(Position position);
    void HideBanner();
    // Shows a rewarded video on the live helper; callback(earned) comes once, on a later frame
    // (at once, false, without a helper): true when the player watched it to the end, false when
    // it was closed early or none could be shown.
    void ShowRewarded(std::function<void(bool)> callback);

    // The placed controller's rewarded video; without one, callback(false) at once.
    static void ShowRewardedOrRefuse(std::function<void(bool)> callback);

    // Set in the scene. The rewarded video is reached through AdnetVideoHelper::Instance(), the
    // live copy, never through a copy kept here: a return from the background replaces it.
    engine::Ref<AdnetBannerHelper> adnetBannerHelper;
};

}  // namespace krvo
