// The ad network as the app sees it: initialised once, then one object per ad kind made for an
// ad-unit id: a banner shown at a position code, full-screen interstitials and rewarded videos
// whose reward the player earns by watching to the end or loses by closing early. The caller
// owns each object it makes; an object's events come on the main thread, on a later frame than
// the call that caused them, and never after the object is destroyed. Main thread only.
//
// LocalAds stands in for the network and is the tests' script: loads answer on the next frame
// (or wait for the script), a rewarded video plays as scripted (watched to the end unless told
// otherwise), and the banner is drawn as a plain rectangle on an overlay canvas where its
// position code puts it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace platform {

// The network's banner position codes.
inline constexpr int32_t AD_POSITION_TOP = 0;
inline constexpr int32_t AD_POSITION_BOTTOM = 1;
inline constexpr int32_t AD_POSITION_BOTTOM_LEFT = 4;

class IBannerView {
public:
    virtual ~IBannerView() = default;
    // One load request, answered by OnAdLoaded or OnAdFailedToLoad.
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    // Hidden, the banner stays loaded.
    virtual void Hide() = 0;
    virtual void SetPosition(int32_t positionCode) = 0;
    [[nodiscard]] virtual float HeightInPixels() const = 0;

    engine::Event<> OnAdLoaded;
    engine::Event<const std::string&> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdClosed;
};

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual void LoadAd() = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    // Plays the loaded ad; without one nothing happens. A shown ad is used up.
    virtual void Show() = 0;

    engine::Event<> OnAdLoaded;
    engine::Event<const std::string&> OnAdFailedToLoad;
    engine::Event<> OnAdClosed;
};

class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual void LoadAd() = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    // Plays the loaded ad; without one nothing happens. A shown ad is used up. OnUserEarnedReward
    // comes before OnAdClosed when the player watched to the end.
    virtual void Show() = 0;

    engine::Event<> OnAdLoaded;
    engine::Event<const std::string&> OnAdFailedToLoad;
    engine::Event<> OnUserEarnedReward;
    engine::Event<> OnAdClosed;
};

class IAds {
public:
    virtual ~IAds() = default;
    virtual void Initialize() = 0;
    // A banner of the standard size, hidden until shown.
    [[nodiscard]] virtual std::unique_ptr<IBannerView> CreateBanner(const std::string& adUnitId,
                                                                    int32_t positionCode) = 0;
    [[nodiscard]] virtual std::unique_ptr<IInterstitialAd> CreateInterstitial(
        const std::string& adUnitId) = 0;
    [[nodiscard]] virtual std::unique_ptr<IRewardedAd> CreateRewarded(
        const std::string& adUnitId) = 0;
};

enum class AdKind { Banner, Interstitial, Rewarded };

class LocalAds final : public IAds {
public:
    // The standard banner, in screen pixels.
    static constexpr float BANNER_WIDTH = 320;
    static constexpr float BANNER_HEIGHT = 50;
    // The banner's overlay canvas lies above every screen and popup.
    static constexpr int BANNER_SORTING_ORDER = 30000;

    LocalAds();
    ~LocalAds() override;

    void Initialize() override;
    [[nodiscard]] std::unique_ptr<IBannerView> CreateBanner(const std::string& adUnitId,
                                                            int32_t positionCode) override;
    [[nodiscard]] std::unique_ptr<IInterstitialAd> CreateInterstitial(
        const std::string& adUnitId) override;
    [[nodiscard]] std::unique_ptr<IRewardedAd> CreateRewarded(const std::string& adUnitId) override;

    // The script. While held, load requests wait for FinishHeldLoads, which answers every waiting
    // one at once, oldest first (loaded, or failed with "no fill").
    void HoldLoads(bool hold);
    void FinishHeldLoads(bool loaded);
    // Whether the next rewarded videos are watched to the end, in order; once used up every
    // video is.
    void ScriptNextRewarded(bool earned);

    // What the app asked of the network.
    [[nodiscard]] size_t Initializations() const;
    [[nodiscard]] size_t LoadRequests(AdKind kind) const;
    [[nodiscard]] size_t HeldLoads() const;
    [[nodiscard]] size_t InterstitialsShown() const;
    [[nodiscard]] size_t RewardedShown() const;
    // Whether a live banner is shown, and where.
    [[nodiscard]] bool BannerShown() const;
    [[nodiscard]] int32_t BannerPosition() const;
    // The ad-unit ids of the live objects of one kind, oldest first.
    [[nodiscard]] std::vector<std::string> AdUnitIds(AdKind kind) const;
    // The newest live rewarded ad, so that a test can raise its events as a faulty network
    // would; null when none lives.
    [[nodiscard]] IRewardedAd* NewestRewarded() const;

    // The state the network shares with the objects it made, which may outlive it.
    struct Network;

private:
    std::shared_ptr<Network> _network;
};

}  // namespace platform
