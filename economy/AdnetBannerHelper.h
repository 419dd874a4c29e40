// The network's banner: one banner view made when the first helper wakes, loaded on the first
// show and shown or hidden at a position code after that. Raises UpdateBannerAdsHandler when it
// turns shown or hidden, for the screen areas that make room for it. Instance() is the first
// helper that woke; later copies stay idle. Main thread only; the helper owns its banner view.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/services/Ads.h"

namespace krvo {

class AdnetBannerHelper : public BaseView {
public:
    static constexpr const char* NO_ID_ERROR = "Have not Banner Id";

    // The ad-unit ids, as the scene sets them (trimmed).
    explicit AdnetBannerHelper(std::string bannerViewId = {}, std::string bannerIdIos = {});

    [[nodiscard]] static AdnetBannerHelper* Instance() { return _instance.Get(); }

    // position: the network's position code.
    void ShowBannerAdnit(int32_t position);
    // The banner stays loaded.
    void HideBannerAdnit();
    void RequestBanner();
    // The banner's height in screen pixels; 0 without a banner.
    [[nodiscard]] float CalculateBannerHeight() const;
    [[nodiscard]] int32_t GetAdPosition() const { return _adPosition; }
    [[nodiscard]] bool IsShowBanner() const { return _isShowBanner; }
    // A different value is stored and raises OnUpdateBanner.
    void SetIsShowBanner(bool value);

    [[nodiscard]] const std::string& BannerViewId() const { return _bannerViewId; }
    void SetBannerViewId(std::string id);

    bool _isTesting = false;
    std::string _testDevice;
    std::string _bannerId_iOS;
    bool _isSmartAds = true;
    // The network's standard banner; the local one is LocalAds::BANNER_WIDTH x BANNER_HEIGHT.
    std::string _adSize = "BANNER";
    int32_t _adPosition = platform::AD_POSITION_BOTTOM;
    // True when the banner turned shown, false when hidden.
    engine::Event<bool> UpdateBannerAdsHandler;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnUpdateBanner(bool isShow);

private:
    void OnAdLoaded();

    std::string _bannerViewId;
    std::unique_ptr<platform::IBannerView> bannerView;
    // The network's events, heard while the helper is switched on.
    engine::Subscriptions _bannerEvents;
    bool _isShowBanner = false;
    // A load was asked for and has not failed.
    bool _loaded = false;

    static inline engine::Ref<AdnetBannerHelper> _instance;
};

}  // namespace krvo
