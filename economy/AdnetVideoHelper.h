// The rewarded video of the ad network: keeps one rewarded ad loading or loaded, plays it on
// Show and answers the caller once, true only when the player earned the reward. The ads
// bootstrap (AdnetAdsHelper) makes a fresh copy at start and after every return from the
// background; Instance() is the live copy, so every caller reaches it. Main thread only; the
// helper owns its ad objects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/services/Ads.h"

namespace krvo {

class AdnetVideoHelper : public BaseView {
public:
    static constexpr double RETRY_SECONDS = 3.0;
    static constexpr const char* NO_ID_ERROR = "Have not Interstitial Id";

    // The ad-unit ids, as the scene sets them (trimmed).
    explicit AdnetVideoHelper(std::string idAndroid = {}, std::string idIos = {});

    // The live copy: the first that woke, until the bootstrap replaces it; null when none.
    [[nodiscard]] static AdnetVideoHelper* Instance() { return _instance.Get(); }

    // callback(earned) comes once, on a later frame: true after a video watched to the end,
    // false after one closed early, a failed load or the helper's replacement. A show while
    // another waits answers the waiting one false.
    void Show(std::function<void(bool)> callback);
    // A rewarded ad is loaded and can play at once.
    [[nodiscard]] bool HasRewardAds() const;
    // Raises RewardAdsHandler(HasRewardAds()).
    virtual void OnLoadedAds();
    // Drops the current ad (not one that is playing) and loads a new one.
    void RequestRewardBasedVideo();

    [[nodiscard]] const std::string& IdAndroid() const { return _id_Android; }
    void SetIdAndroid(std::string id);

    bool _isTesting = false;
    std::string _testDevice;
    std::string _id_iOS;
    // Whether a rewarded ad is available, after every load.
    engine::Event<bool> RewardAdsHandler;

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Hands `completed` to the pending callback, once, and drops it.
    virtual void OnShowAds(bool completed);

private:
    // One ad of the network with the helper's subscriptions to it.
    struct AdSlot {
        std::unique_ptr<platform::IRewardedAd> ad;
        engine::Subscriptions events;
    };

    void Subscribe(AdSlot& slot);
    void OnAdLoaded();
    void OnAdFailedToLoad();
    void OnUserEarnedReward();
    void OnAdClosed();
    void Play();
    // Keeps a slot until the next frame, so that no ad is destroyed inside its own event.
    void Retire(AdSlot& slot);
    engine::Routine RetryLater();

    std::string _id_Android;
    bool _registered = false;
    AdSlot _rewardBasedVideoAd;
    AdSlot _playing;
    std::vector<AdSlot> _retired;
    std::function<void(bool)> _showCompleteHandler;
    bool _rewarded = false;
    bool _isShowing = false;

    static inline engine::Ref<AdnetVideoHelper> _instance;
};

}  // namespace krvo
