// The network's interstitial: one ad kept loaded (at start and after each close) and played by
// Show as soon as it is loaded. Instance() is the first helper that woke; later copies stay
// idle. Main thread only; the helper owns its ad.
#pragma once

#include <memory>
#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/services/Ads.h"

namespace krvo {

class AdnetInterstitialHelper : public BaseView {
public:
    static constexpr const char* NO_ID_ERROR = "Have not Interstitial Id";

    // The ad-unit id, as the scene sets it (trimmed).
    explicit AdnetInterstitialHelper(std::string adUnitId = {});

    [[nodiscard]] static AdnetInterstitialHelper* Instance() { return _instance.Get(); }

    // Plays the interstitial once it is loaded, asking for a load when none is. A show already
    // waiting for its load takes this one along.
    void Show();

    [[nodiscard]] const std::string& AdUnitId() const { return id; }
    void SetId(std::string adUnitId);

    bool _isTesting = false;
    std::string _testDevice;

protected:
    void OnCreate() override;
    void OnInit() override;
    // Routines end with the helper switched off; so does the wait.
    void OnDisable() override;

private:
    engine::Routine ShowRoutine();

    std::string id;
    std::unique_ptr<platform::IInterstitialAd> interstitialAdnit;
    engine::ScopedSubscription _closed;
    bool _waiting = false;

    static inline engine::Ref<AdnetInterstitialHelper> _instance;
};

}  // namespace krvo
