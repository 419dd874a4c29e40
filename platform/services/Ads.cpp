#include "platform/services/Ads.h"

#include <utility>

#include "platform/engine/MainThread.h"

namespace platform {

void LocalAds::ShowBanner(BannerPlace place) {
    _bannerShown = true;
    _bannerPlace = place;
}

void LocalAds::ShowRewarded(std::function<void(bool)> done) {
    ++_rewardedShown;
    bool earned = true;
    if (!_script.empty()) {
        earned = _script.front();
        _script.pop_front();
    }
    engine::MainThread::Post([done = std::move(done), earned] {
        if (done) {
            done(earned);
        }
    });
}

}  // namespace platform
