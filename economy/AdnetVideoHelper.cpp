/*
 * Plays rewarded videos from two slots, one for the ad that is loading or ready and one for the ad
 * on screen. Show moves a ready ad into the playing slot, or requests a load and plays when it
 * arrives; the reward and close events then settle the answer. Replaced ads lose their
 * subscriptions at once and wait in a retired list that the frame hook empties.
 */
#include "economy/AdnetVideoHelper.h"

#include <utility>

#include "foundation/Error.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Text.h"
#include "platform/services/Services.h"

namespace krvo {

AdnetVideoHelper::AdnetVideoHelper(std::string idAndroid, std::string idIos)
    : _id_iOS(engine::text::Trim(idIos)), _id_Android(engine::text::Trim(idAndroid)) {}

void AdnetVideoHelper::SetIdAndroid(std::string id) {
    _id_Android = engine::text::Trim(id);
}

void AdnetVideoHelper::OnCreate() {
    BaseView::OnCreate();
    if (_instance) {
        return;
    }
    _instance = this;
    // Marks the copy that claimed the instance; OnInit loads an ad for that copy alone.
    _registered = true;
    if (_id_Android.empty()) {
        throw Error(NO_ID_ERROR);
    }
}

void AdnetVideoHelper::OnInit() {
    BaseView::OnInit();
    if (_registered && !_id_Android.empty()) {
        RequestRewardBasedVideo();
    }
}

void AdnetVideoHelper::OnFrame() {
    _retired.clear();
}

void AdnetVideoHelper::OnDestroy() {
    BaseView::OnDestroy();
    // A replaced helper hears nothing more from its ads: a show still waiting on it is told no.
    _isShowing = false;
    OnShowAds(false);
}

void AdnetVideoHelper::RequestRewardBasedVideo() {
    if (_id_Android.empty()) {
        engine::Log::Error(std::string("[Ads] ") + NO_ID_ERROR);
        return;
    }
    Retire(_rewardBasedVideoAd);
    _rewardBasedVideoAd.ad = platform::Services::Ads().CreateRewarded(_id_Android);
    // Subscribed before the load starts, so that a result reported at once is not missed.
    Subscribe(_rewardBasedVideoAd);
    _rewardBasedVideoAd.ad->LoadAd();
}

void AdnetVideoHelper::Subscribe(AdSlot& slot) {
    engine::Ref<AdnetVideoHelper> self(this);
    // Wraps a method in a handler that looks the helper up first, so an event that arrives after
    // the helper is gone does nothing.
    auto call = [self](void (AdnetVideoHelper::*step)()) {
        return [self, step] {
            if (AdnetVideoHelper* helper = self.Get()) {
                (helper->*step)();
            }
        };
    };
    platform::IRewardedAd& ad = *slot.ad;
    slot.events.Add(ad.OnAdLoaded.Subscribe(call(&AdnetVideoHelper::OnAdLoaded)));
    slot.events.Add(ad.OnAdFailedToLoad.Subscribe(
        [step = call(&AdnetVideoHelper::OnAdFailedToLoad)](const std::string&) { step(); }));
    slot.events.Add(ad.OnUserEarnedReward.Subscribe(call(&AdnetVideoHelper::OnUserEarnedReward)));
    slot.events.Add(ad.OnAdClosed.Subscribe(call(&AdnetVideoHelper::OnAdClosed)));
}

void AdnetVideoHelper::Retire(AdSlot& slot) {
    slot.events.Clear();
    if (slot.ad) {
        _retired.push_back(std::move(slot));
        slot = AdSlot{};
    }
}

bool AdnetVideoHelper::HasRewardAds() const {
    return _rewardBasedVideoAd.ad && _rewardBasedVideoAd.ad->IsLoaded();
}

void AdnetVideoHelper::OnLoadedAds() {
    RewardAdsHandler.Raise(HasRewardAds());
}

void AdnetVideoHelper::OnAdLoaded() {
    OnLoadedAds();
    // Without a waiting show the ad just stays ready in its slot. The flag is cleared before
    // playing, so that the next background load does not start a video by itself.
    if (_isShowing && _showCompleteHandler) {
        _isShowing = false;
        Play();
    }
}

void AdnetVideoHelper::OnAdFailedToLoad() {
    engine::Log::Warning("[Ads] no rewarded video could be loaded; trying again shortly");
    // With the flag down, the retry only refills the slot: a video that loads after the 3 s pause
    // waits for a new Show, unless one came in meanwhile.
    _isShowing = false;
    OnShowAds(false);
    StartRoutine(RetryLater());
}

engine::Routine AdnetVideoHelper::RetryLater() {
    co_await engine::Wait::Seconds(RETRY_SECONDS);
    RequestRewardBasedVideo();
}

void AdnetVideoHelper::OnUserEarnedReward() {
    _rewarded = true;
    RequestRewardBasedVideo();
}

void AdnetVideoHelper::OnAdClosed() {
    // Read and cleared before the answer goes out, so one reward counts for one show: earned then
    // closed answers true, closed alone answers false.
    const bool rewarded = _rewarded;
    _rewarded = false;
    // Later events of the closed ad must not reach the next show.
    Retire(_playing);
    OnShowAds(rewarded);
    RequestRewardBasedVideo();
}

void AdnetVideoHelper::Show(std::function<void(bool)> callback) {
    if (_showCompleteHandler) {
        engine::Log::Warning("[Ads] a rewarded video was asked for while one was pending");
        OnShowAds(false);
    }
    // The pending callback was answered above; this assignment would otherwise drop it unanswered.
    _showCompleteHandler = std::move(callback);
    if (HasRewardAds()) {
        Play();
        return;
    }
    // Set before the request, so that a load that completes at once finds the show waiting.
    _isShowing = true;
    RequestRewardBasedVideo();
}

void AdnetVideoHelper::Play() {
    // Cuts the events of an earlier video, so that its late close cannot answer for this show.
    Retire(_playing);
    _playing = std::move(_rewardBasedVideoAd);
    _rewardBasedVideoAd = AdSlot{};
    _rewarded = false;
    _playing.ad->Show();
}

void AdnetVideoHelper::OnShowAds(bool completed) {
    // Moved out and cleared before the call, because the callback may call Show again and store a
    // new handler, which must survive.
    std::function<void(bool)> handler = std::move(_showCompleteHandler);
    _showCompleteHandler = nullptr;
    if (handler) {
        handler(completed);
    }
}

}  // namespace krvo
