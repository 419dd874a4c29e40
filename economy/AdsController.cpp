#include "economy/AdsController.h"

#include <memory>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/services/Services.h"

namespace krvo {

void AdsController::ShowBanner(Position position) {
    switch (position) {
        case Position::NONE:
            HideBanner();
            return;
        case Position::BOTTOM:
            platform::Services::Ads().ShowBanner(platform::BannerPlace::Bottom);
            return;
        case Position::LEFT_BOTTOM:
            platform::Services::Ads().ShowBanner(platform::BannerPlace::LeftBottom);
            return;
    }
    engine::Log::Warning("[Ads] no banner place " + std::to_string(static_cast<int32_t>(position)));
}

void AdsController::ShowRewardedOrRefuse(std::function<void(bool)> callback) {
    if (AdsController* ads = Instance()) {
        ads->ShowRewarded(std::move(callback));
        return;
    }
    engine::Log::Error("[Ads] no ad controller was placed; no rewarded video can be shown");
    if (callback) {
        callback(false);
    }
}

void AdsController::HideBanner() {
    platform::Services::Ads().HideBanner();
}

void AdsController::ShowInterstitial() {
    platform::Services::Ads().ShowInterstitial();
}

void AdsController::ShowRewarded(std::function<void(bool)> callback) {
    // A reward is granted on this answer, so a network that answers twice must not pay twice.
    auto answered = std::make_shared<bool>(false);
    platform::Services::Ads().ShowRewarded([callback = std::move(callback), answered](bool earned) {
        if (*answered) {
            return;
        }
        *answered = true;
        if (callback) {
            callback(earned);
        }
    });
}

}  // namespace krvo
