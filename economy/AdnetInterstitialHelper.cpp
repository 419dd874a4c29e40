/*
 * Creates the interstitial on waking, loads it at init and loads again each time it is closed.
 * Show starts a routine that plays a loaded ad at once, or else requests a load and waits until
 * the ad reports it is ready. The waiting flag keeps further shows from starting a second routine
 * during that wait.
 */
#include "economy/AdnetInterstitialHelper.h"

#include <utility>

#include "foundation/Error.h"
#include "platform/engine/Text.h"
#include "platform/services/Services.h"

namespace krvo {

AdnetInterstitialHelper::AdnetInterstitialHelper(std::string adUnitId)
    : id(engine::text::Trim(adUnitId)) {}

void AdnetInterstitialHelper::SetId(std::string adUnitId) {
    id = engine::text::Trim(adUnitId);
}

void AdnetInterstitialHelper::OnCreate() {
    BaseView::OnCreate();
    if (_instance) {
        return;
    }
    _instance = this;
    if (id.empty()) {
        throw Error(NO_ID_ERROR);
    }
    interstitialAdnit = platform::Services::Ads().CreateInterstitial(id);
    engine::Ref<AdnetInterstitialHelper> self(this);
    _closed = interstitialAdnit->OnAdClosed.Subscribe([self] {
        if (AdnetInterstitialHelper* helper = self.Get()) {
            helper->interstitialAdnit->LoadAd();
        }
    });
}

void AdnetInterstitialHelper::OnInit() {
    BaseView::OnInit();
    // Null in a copy that woke after the first one, which therefore loads nothing.
    if (interstitialAdnit) {
        interstitialAdnit->LoadAd();
    }
}

void AdnetInterstitialHelper::OnDisable() {
    // The flag would otherwise outlive the ended routine, and later calls of Show would return
    // without playing.
    _waiting = false;
    BaseView::OnDisable();
}

void AdnetInterstitialHelper::Show() {
    if (!interstitialAdnit || _waiting) {
        return;
    }
    StartRoutine(ShowRoutine());
}

engine::Routine AdnetInterstitialHelper::ShowRoutine() {
    if (!interstitialAdnit->IsLoaded()) {
        interstitialAdnit->LoadAd();
        _waiting = true;
        co_await engine::Wait::Until([this] { return interstitialAdnit->IsLoaded(); });
        _waiting = false;
    }
    interstitialAdnit->Show();
}

}  // namespace krvo
