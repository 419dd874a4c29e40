// One house ad of a size class on a screen: a random pick of the backend's list, replaced every
// 600 s while the view exists, the built-in default when the list is empty. A press reports the
// click (ads with a short code) and asks before opening the ad's page. Only http(s) pictures
// are fetched and only http(s) pages opened. Main thread only; the view owns the downloaded
// picture and frees it when another one replaces it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "economy/AdsService.h"
#include "foundation/BaseComponent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/services/ScreenCapture.h"

namespace krvo {

class AdsCenterView : public BaseComponent {
public:
    static constexpr double REFRESH_SECONDS = 600;
    static constexpr const char* DEFAULT_PICTURE = "Ads/Default";
    // Texture names of downloaded pictures start so, followed by the download's number.
    static constexpr const char* PICTURE_PREFIX = "HouseAds/";

    // A view over the rectangle, its picture and the button over it, as the screens place it.
    static AdsCenterView& Build(engine::SceneObject& parent, AdsService::AdsType type,
                                engine::Vector2 at, engine::Vector2 size);

    // What the template sets.
    void SetParts(AdsService::AdsType type, engine::Button* open, engine::RawImage* image) {
        _adsType = type;
        this->open = open;
        this->image = image;
    }

    [[nodiscard]] const std::optional<AdsService::Ads>& CurrentAds() const { return _currentAds; }
    // The downloaded picture on show, for whoever draws it; expired once freed.
    [[nodiscard]] std::weak_ptr<const platform::Texture> Picture() const { return _picture; }
    [[nodiscard]] engine::RawImage* GetImage() const { return image.Get(); }

    // The list request and its pick, as the refresh routine runs it.
    void Load();

    engine::Ref<engine::Button> open;
    engine::Ref<engine::RawImage> image;
    std::string _default = DEFAULT_PICTURE;

protected:
    void OnCreate() override;
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Routine Refresh();
    engine::Routine Download(std::string url, uint64_t number);
    void ShowAds(const AdsService::Ads& ads);
    void ShowDefault();
    void FreePicture();
    void OnClickOpen();

    AdsService::AdsType _adsType = AdsService::AdsType::BIG;
    std::optional<AdsService::Ads> _currentAds = AdsService::Ads{};
    std::shared_ptr<const platform::Texture> _picture;
    // Counts the pictures asked for, so that a download overtaken by a newer pick is dropped.
    uint64_t _shown = 0;
};

}  // namespace krvo
