// The ad network as the app sees it: a banner at a place on the screen, full-screen
// interstitials, and rewarded videos whose reward the player earns by watching to the end or
// loses by closing early. Main thread
// only; a rewarded video's answer comes on a later frame, on the main thread.
//
// LocalAds stands in for the network: it keeps the banner's state for the caller and tests,
// and answers each rewarded video from a script (earned unless told otherwise).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

namespace platform {

enum class BannerPlace { Bottom, LeftBottom };

class IAds {
public:
    virtual ~IAds() = default;
    virtual void ShowBanner(BannerPlace place) = 0;
    virtual void HideBanner() = 0;
    // done(earned): false when the player closed the video early or none could be shown.
    virtual void ShowRewarded(std::function<void(bool)> done) = 0;
    // Shows a full-screen ad once one is loaded.
    virtual void ShowInterstitial() = 0;
};

class LocalAds final : public IAds {
public:
    void ShowBanner(BannerPlace place) override;
    void HideBanner() override { _bannerShown = false; }
    void ShowRewarded(std::function<void(bool)> done) override;
    // The local network always has one loaded.
    void ShowInterstitial() override { ++_interstitialsShown; }

    [[nodiscard]] size_t InterstitialsShown() const { return _interstitialsShown; }
    [[nodiscard]] bool BannerShown() const { return _bannerShown; }
    [[nodiscard]] BannerPlace BannerPosition() const { return _bannerPlace; }
    [[nodiscard]] size_t RewardedShown() const { return _rewardedShown; }
    // Whether the next rewarded videos are watched to the end, in order; once used up every
    // video is.
    void ScriptNextRewarded(bool earned) { _script.push_back(earned); }

private:
    bool _bannerShown = false;
    BannerPlace _bannerPlace = BannerPlace::Bottom;
    size_t _rewardedShown = 0;
    size_t _interstitialsShown = 0;
    std::deque<bool> _script;
};

}  // namespace platform
