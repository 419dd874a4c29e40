/*
 * Drives one banner view: creation on waking, event subscriptions while enabled, a load on the
 * first show and plain show or hide calls after that. Two flags steer it: whether the banner is
 * wanted, which the load event checks before showing, and whether a load was requested, which a
 * failure clears so that the next show asks again. A copy that woke later has no banner view, so
 * its calls only store state and raise the event.
 */
#include "economy/AdnetBannerHelper.h"

#include <utility>

#include "foundation/Error.h"
#include "platform/engine/Text.h"
#include "platform/services/Services.h"

namespace krvo {

AdnetBannerHelper::AdnetBannerHelper(std::string bannerViewId, std::string bannerIdIos)
    : _bannerId_iOS(engine::text::Trim(bannerIdIos)),
      _bannerViewId(engine::text::Trim(bannerViewId)) {}

void AdnetBannerHelper::SetBannerViewId(std::string id) {
    _bannerViewId = engine::text::Trim(id);
}

void AdnetBannerHelper::OnCreate() {
    BaseView::OnCreate();
    if (_instance) {
        return;
    }
    _instance = this;
    if (_bannerViewId.empty()) {
        throw Error(NO_ID_ERROR);
    }
    bannerView = platform::Services::Ads().CreateBanner(_bannerViewId, _adPosition);
}

void AdnetBannerHelper::OnEnable() {
    BaseView::OnEnable();
    // A second enable without a disable in between must not subscribe again, or one load event
    // would run its handler twice.
    if (!bannerView || !_bannerEvents.Empty()) {
        return;
    }
    engine::Ref<AdnetBannerHelper> self(this);
    _bannerEvents.Add(bannerView->OnAdLoaded.Subscribe([self] {
        if (AdnetBannerHelper* helper = self.Get()) {
            helper->OnAdLoaded();
        }
    }));
    _bannerEvents.Add(bannerView->OnAdFailedToLoad.Subscribe([self](const std::string&) {
        if (AdnetBannerHelper* helper = self.Get()) {
            helper->_loaded = false;
        }
    }));
}

void AdnetBannerHelper::OnDisable() {
    _bannerEvents.Clear();
    BaseView::OnDisable();
}

void AdnetBannerHelper::OnAdLoaded() {
    // The banner may have been hidden while its load was running; it then stays hidden until the
    // next show.
    if (_isShowBanner && bannerView) {
        bannerView->Show();
    }
}

void AdnetBannerHelper::ShowBannerAdnit(int32_t position) {
    _adPosition = position;
    SetIsShowBanner(true);
    if (!bannerView) {
        return;
    }
    bannerView->SetPosition(position);
    if (_loaded) {
        bannerView->Show();
        return;
    }
    // Set before the request, so that a failure reported from inside the load call can still clear
    // it.
    _loaded = true;
    RequestBanner();
}

void AdnetBannerHelper::HideBannerAdnit() {
    SetIsShowBanner(false);
    if (bannerView) {
        bannerView->Hide();
    }
}

void AdnetBannerHelper::RequestBanner() {
    if (bannerView) {
        bannerView->LoadAd();
    }
}

float AdnetBannerHelper::CalculateBannerHeight() const {
    return bannerView ? bannerView->HeightInPixels() : 0.0f;
}

void AdnetBannerHelper::SetIsShowBanner(bool value) {
    if (value == _isShowBanner) {
        return;
    }
    _isShowBanner = value;
    OnUpdateBanner(value);
}

void AdnetBannerHelper::OnUpdateBanner(bool isShow) {
    UpdateBannerAdsHandler.Raise(isShow);
}

}  // namespace krvo
