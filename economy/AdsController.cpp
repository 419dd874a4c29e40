/*
 * Assembles the ad objects once and passes banner and rewarded-video requests on to them. Place
 * registers the video helper's template, then builds one object with the ads bootstrap, the banner
 * and interstitial helpers and the controller, and a second one for BannerAdsController. Banner
 * places are translated into the network's position codes. A rewarded request goes to the live
 * video helper, and is answered false when the controller or that helper is missing.
 */
#include "economy/AdsController.h"

#include <memory>
#include <string>
#include <utility>

#include "economy/AdnetAdsHelper.h"
#include "economy/AdnetInterstitialHelper.h"
#include "economy/AdnetVideoHelper.h"
#include "economy/BannerAdsController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace krvo {

void AdsController::RegisterTemplates() {
    // A template already registered under this path stays in force.
    if (engine::Resources::Exists(AdnetAdsHelper::VIDEO_HELPER_TEMPLATE)) {
        return;
    }
    engine::Resources::Register(
        AdnetAdsHelper::VIDEO_HELPER_TEMPLATE, [](engine::SceneObject& root) {
            root.SetName("AdnetVideoHelper");
            root.AddComponent<AdnetVideoHelper>(REWARDED_ID_ANDROID, REWARDED_ID_IOS);
        });
}

engine::SceneObject& AdsController::Place() {
    // A repeated call returns the existing object and adds no second set of helpers.
    if (AdsController* placed = Instance()) {
        return placed->Object();
    }
    // Has to come before AdnetAdsHelper is added, since its OnAwake loads this template to make
    // the video helper.
    RegisterTemplates();
    engine::SceneObject& object = engine::CreateObject("AdsController");
    object.AddComponent<AdnetAdsHelper>();
    AdnetBannerHelper& banner =
        object.AddComponent<AdnetBannerHelper>(BANNER_ID_ANDROID, BANNER_ID_IOS);
    object.AddComponent<AdnetInterstitialHelper>(INTERSTITIAL_ID);
    object.AddComponent<AdsController>().adnetBannerHelper = &banner;
    engine::CreateObject("BannerAdsController").AddComponent<BannerAdsController>();
    return object;
}

void AdsController::ShowBanner(Position position) {
    AdnetBannerHelper* banner = adnetBannerHelper.Get();
    if (banner == nullptr) {
        engine::Log::Warning("[Ads] no banner helper was placed");
        return;
    }
    switch (position) {
        case Position::NONE:
            banner->HideBannerAdnit();
            return;
        case Position::BOTTOM:
            banner->ShowBannerAdnit(platform::AD_POSITION_BOTTOM);
            return;
        case Position::LEFT_BOTTOM:
            banner->ShowBannerAdnit(platform::AD_POSITION_BOTTOM_LEFT);
            return;
    }
    // Reached only by a value that none of the cases handles, as each of them returns; the banner
    // is left as it was.
    engine::Log::Warning("[Ads] no banner place " + std::to_string(static_cast<int32_t>(position)));
}

void AdsController::HideBanner() {
    if (AdnetBannerHelper* banner = adnetBannerHelper.Get()) {
        banner->HideBannerAdnit();
    }
}

void AdsController::ShowRewardedOrRefuse(std::function<void(bool)> callback) {
    if (AdsController* ads = Instance()) {
        ads->ShowRewarded(std::move(callback));
        return;
    }
    // The refusal is answered within this call, so the callback can run before the caller's next
    // statement.
    engine::Log::Error("[Ads] no ad controller was placed; no rewarded video can be shown");
    if (callback) {
        callback(false);
    }
}

void AdsController::ShowRewarded(std::function<void(bool)> callback) {
    // A reward is granted on this answer, so a network that answers twice must not pay twice.
    auto answered = std::make_shared<bool>(false);
    // The flag is shared because std::function may copy this lambda: with a flag of its own, each
    // copy could answer once.
    auto once = [callback = std::move(callback), answered](bool earned) {
        if (*answered) {
            return;
        }
        *answered = true;
        // Calling an empty std::function throws, so a request made without a callback is let
        // through quietly.
        if (callback) {
            callback(earned);
        }
    };
    AdnetVideoHelper* video = AdnetVideoHelper::Instance();
    if (video == nullptr) {
        engine::Log::Error("[Ads] no rewarded-video helper lives; the video is refused");
        once(false);
        return;
    }
    video->Show(std::move(once));
}

}  // namespace krvo
