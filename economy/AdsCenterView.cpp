/*
 * Shows a house ad, picks another on a timer and opens the ad's page on a press. A routine asks
 * the ads service for a list, the answer picks one entry, and a second routine downloads and
 * decodes its picture. Each pick raises a counter, and a download that finishes under an older
 * number is discarded. The image is given only a texture name, while the view holds the decoded
 * pixels.
 */
#include "economy/AdsCenterView.h"

#include <utility>
#include <vector>

#include "foundation/GameUtils.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/net/HttpClient.h"
#include "platform/services/ImageDecoder.h"
#include "platform/services/Services.h"
#include "ui/popups/ConfirmPopup.h"

namespace krvo {
namespace {

constexpr std::chrono::milliseconds FETCH_LIMIT{10000};
constexpr size_t MAX_PICTURE_BYTES = 8 * 1024 * 1024;
// Limits the pixel count, not the sides: 4096 by 1024 makes the same 4,194,304 pixels as 2048 by
// 2048.
constexpr uint64_t MAX_PICTURE_PIXELS = 2048 * 2048;

// Searching from position 0 matches at the very start only. The comparison is case-sensitive, so
// an address with its scheme in capitals is refused.
bool IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

AdsCenterView& AdsCenterView::Build(engine::SceneObject& parent, AdsService::AdsType type,
                                    engine::Vector2 at, engine::Vector2 size) {
    engine::RectTransform& root = engine::CreateUiObject("AdsCenterView", &parent);
    // Built switched off, so that the parts are set before the view's creation hook runs.
    root.Object().SetActive(false);
    root.SetAnchoredPosition(at);
    root.SetSizeDelta(size);
    engine::RectTransform& picture = engine::CreateUiObject("Image", &root.Object());
    picture.SetSizeDelta(size);
    engine::RawImage& image = picture.Object().AddComponent<engine::RawImage>();
    image.SetTexture(DEFAULT_PICTURE);
    engine::RectTransform& press = engine::CreateUiObject("Open", &root.Object());
    press.SetSizeDelta(size);
    // Clear, so that the picture shows through the button over it.
    press.Object().AddComponent<engine::Image>().SetColor({1, 1, 1, 0});
    engine::Button& button = press.Object().AddComponent<engine::Button>();
    AdsCenterView& view = root.Object().AddComponent<AdsCenterView>();
    view.SetParts(type, &button, &image);
    root.Object().SetActive(true);
    return view;
}

void AdsCenterView::OnCreate() {
    if (engine::RawImage* picture = image.Get()) {
        // Hidden until there is something to show; ShowAds and ShowDefault switch it on again.
        picture->Object().SetActive(false);
    }
}

void AdsCenterView::OnInit() {
    StartRoutine(Refresh());
}

void AdsCenterView::OnAddEvent() {
    if (engine::Button* button = open.Get()) {
        _subscriptions.Add(button->OnClick.Subscribe([this] { OnClickOpen(); }));
    }
}

engine::Routine AdsCenterView::Refresh() {
    // Loads before waiting, so the first ad is requested at once and the second 600 s later.
    for (;;) {
        Load();
        // Awaited as a named local: this compiler destroys a temporary awaiter twice.
        auto wait = engine::Wait::Seconds(REFRESH_SECONDS);
        co_await wait;
    }
}

void AdsCenterView::Load() {
    AdsService::Instance().GetALl(
        AdsService::Name(_adsType),
        [self = engine::Ref<AdsCenterView>(this)](const std::vector<AdsService::Ads>& list) {
            // The answer may arrive after the view is gone, so the view is looked up here instead
            // of being held by a bare pointer.
            AdsCenterView* view = self.Get();
            if (view == nullptr) {
                return;
            }
            if (list.empty()) {
                view->ShowDefault();
                return;
            }
            // The list is const, so a copy is shuffled. Taking its front needs at least one entry,
            // which the check above ensures.
            std::vector<AdsService::Ads> ads = list;
            GameUtils::Shuffle(ads);
            view->ShowAds(ads.front());
        },
        {});
}

void AdsCenterView::ShowAds(const AdsService::Ads& ads) {
    _currentAds = ads;
    // Puts the default picture back, which stays on show during the download and also if it fails.
    FreePicture();
    // Raised before the address check, so that a pick without a fetchable picture also outdates a
    // running download. If pick 4 is still loading when pick 5 comes, 4 no longer equals the
    // counter and its picture is dropped.
    const uint64_t number = ++_shown;
    engine::RawImage* picture = image.Get();
    if (picture == nullptr) {
        return;
    }
    picture->Object().SetActive(true);
    if (!IsWebAddress(ads.imageLink)) {
        engine::Log::Warning(
            "[AdsCenterView] a house-ad picture that is not http(s) is not fetched");
        return;
    }
    StartRoutine(Download(ads.imageLink, number));
}

void AdsCenterView::ShowDefault() {
    FreePicture();
    // No download starts here, but the new number keeps a picture still on its way from replacing
    // the default.
    ++_shown;
    if (engine::RawImage* picture = image.Get()) {
        picture->SetTexture(_default);
        picture->Object().SetActive(true);
    }
    _currentAds = AdsService::Instance().DefaultAds;
}

void AdsCenterView::FreePicture() {
    engine::RawImage* picture = image.Get();
    // The image is switched back to the default name before the pixels are released, so that it
    // does not go on naming a picture that no longer exists.
    if (picture != nullptr && picture->Texture() != _default) {
        picture->SetTexture(_default);
    }
    _picture.reset();
}

engine::Routine AdsCenterView::Download(std::string url, uint64_t number) {
    struct Fetch {
        std::optional<platform::HttpResult> result;
    };
    // Shared with the callback, so that a reply that comes after this routine has ended still
    // writes to live memory.
    auto fetch = std::make_shared<Fetch>();
    platform::HttpRequest request;
    request.url = std::move(url);
    request.timeout = FETCH_LIMIT;
    request.maxBodyBytes = MAX_PICTURE_BYTES;
    platform::HttpClient::Send(std::move(request), [fetch](const platform::HttpResult& result) {
        fetch->result = result;
    });
    auto arrived = engine::Wait::Until([fetch] { return fetch->result.has_value(); });
    co_await arrived;
    const platform::HttpResult& result = *fetch->result;
    // Any status from 200 to 299 goes on to the decoder; a 304 or 404 ends here and leaves the
    // default picture.
    if (number != _shown || !result.ok || result.status < 200 || result.status >= 300) {
        co_return;
    }
    std::optional<platform::Texture> decoded =
        platform::ImageDecoder::Decode(result.body, nullptr, MAX_PICTURE_PIXELS);
    // Fetched again after the wait, because the image may have been destroyed meanwhile.
    engine::RawImage* picture = image.Get();
    if (!decoded || picture == nullptr) {
        co_return;
    }
    decoded->wrapMode = platform::TextureWrapMode::Clamp;
    _picture = std::make_shared<const platform::Texture>(std::move(*decoded));
    // Download 7 gets the name HouseAds/7, so each picture has a name of its own. The pixels are
    // stored first, so that Picture() already holds them when the name is set.
    picture->SetTexture(PICTURE_PREFIX + std::to_string(number));
}

void AdsCenterView::OnClickOpen() {
    if (!_currentAds) {
        return;
    }
    // Copied, so that the report and the question concern the same ad even if the refresh picks
    // another while the popup is open.
    const AdsService::Ads ads = *_currentAds;
    // Sent before asking, so that the click counts also when the player declines.
    if (!ads.shortCode.empty()) {
        AdsService::Instance().Open(ads.shortCode, {}, {});
    }
    ConfirmPopup::ShowPopup(
        LanguageManager::Get("ads_confirm_open_link_title"),
        LanguageManager::Get("ads_confirm_open_link_content"),
        [link = ads.link](bool yes) {
            if (!yes) {
                return;
            }
            // The address check comes first and stops the expression, so a page that is not
            // http(s) never reaches the opener. Both failures end in the same warning.
            if (!IsWebAddress(link) || !platform::Services::UrlOpener().Open(link)) {
                engine::Log::Warning("[AdsCenterView] the house-ad page was not opened");
            }
        },
        0.3f);
}

}  // namespace krvo
