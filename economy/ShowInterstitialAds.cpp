/*
 * Shows an interstitial when the model's spacing check passes and the ad helper exists; otherwise
 * the call does nothing.
 */
#include "economy/ShowInterstitialAds.h"

#include "economy/AdnetInterstitialHelper.h"
#include "foundation/Model.h"

namespace krvo {

void ShowInterstitialAds() {
    if (!Model::Instance().IsShowAds(true)) {
        return;
    }
    if (AdnetInterstitialHelper* interstitial = AdnetInterstitialHelper::Instance()) {
        interstitial->Show();
    }
}

}  // namespace krvo
