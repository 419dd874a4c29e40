/*
 * Turns the banner's screen height into an offset of this object's own rectangle. OnInit finds the
 * canvas whose local units the offsets are measured in, and OnActive and the banner event both end
 * in UpdateRect, which recomputes from the helper's current height and position. No size is kept
 * between calls.
 */
#include "economy/ChangeRectBanner.h"

#include <cmath>

#include "economy/AdnetBannerHelper.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/services/Ads.h"

namespace krvo {

void ChangeRectBanner::OnInit() {
    BaseView::OnInit();
    // A canvas set beforehand wins. The search starts at the parent, so a canvas on this very
    // object is not considered; if none is found, UpdateRect returns early.
    if (canvas.Get() != nullptr) {
        return;
    }
    for (engine::SceneObject* parent = Object().Parent(); parent != nullptr;
         parent = parent->Parent()) {
        if (auto* found = parent->GetComponent<engine::Canvas>()) {
            canvas = found;
            return;
        }
    }
}

void ChangeRectBanner::OnActive() {
    BaseView::OnActive();
    if (AdnetBannerHelper* banner = AdnetBannerHelper::Instance()) {
        UpdateRect(banner->IsShowBanner());
    }
}

void ChangeRectBanner::OnAddEvent() {
    BaseView::OnAddEvent();
    AdnetBannerHelper* banner = AdnetBannerHelper::Instance();
    if (banner == nullptr) {
        return;
    }
    engine::Ref<ChangeRectBanner> self(this);
    _subscriptions.Add(banner->UpdateBannerAdsHandler.Subscribe([self](bool isShow) {
        if (ChangeRectBanner* area = self.Get()) {
            area->UpdateRect(isShow);
        }
    }));
}

void ChangeRectBanner::UpdateRect(bool isShow) {
    AdnetBannerHelper* banner = AdnetBannerHelper::Instance();
    engine::Canvas* host = canvas.Get();
    auto* area = dynamic_cast<engine::RectTransform*>(&Object().GetTransform());
    auto* canvasRect = host != nullptr
                           ? dynamic_cast<engine::RectTransform*>(&host->Object().GetTransform())
                           : nullptr;
    if (banner == nullptr || area == nullptr || canvasRect == nullptr) {
        return;
    }
    // Hiding sets both edges to zero instead of restoring earlier values, so this rectangle must
    // be laid out with zero offsets.
    if (!isShow) {
        area->SetOffsetMin({0, 0});
        area->SetOffsetMax({0, 0});
        return;
    }
    // The screen point one banner height below the middle of the screen, in the canvas's units.
    const float screenY = std::floor(static_cast<float>(engine::Screen::Height()) / 2) -
                          banner->CalculateBannerHeight();
    const float y = canvasRect->WorldToLocal({0, screenY}).y;
    // With y at -100, a bottom banner lifts the lower edge by 10 + 100 = 110, and a top banner
    // moves the upper edge to -100 - 10 = -110.
    if (banner->GetAdPosition() == platform::AD_POSITION_BOTTOM) {
        area->SetOffsetMin({0, MARGIN - y});
    } else if (banner->GetAdPosition() == platform::AD_POSITION_TOP) {
        area->SetOffsetMax({0, y - MARGIN});
    }
}

}  // namespace krvo
