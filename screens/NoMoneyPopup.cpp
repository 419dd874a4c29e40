/*
 * Wires up to three buttons, each of which closes this popup; two of them then lead on to the shop
 * or the daily wheel.
 */
#include "screens/NoMoneyPopup.h"

#include "economy/ShopPopup.h"
#include "screens/RewardLinks.h"

namespace krvo {

void NoMoneyPopup::OnAddEvent() {
    KRVO_BasePopup::OnAddEvent();
    // A button the template lacks gets no handler, and the others still work.
    if (engine::Button* video = _videoAdsButton.Get()) {
        _subscriptions.Add(video->OnClick.Subscribe([this] { HidePopupSelf(); }));
    }
    if (engine::Button* shop = _shopButton.Get()) {
        _subscriptions.Add(shop->OnClick.Subscribe([this] {
            HidePopupSelf();
            ShopPopup::ShowPopup(ShopPopup::CHIP_INDEX);
        }));
    }
    if (engine::Button* wheel = _dailyWheelButton.Get()) {
        _subscriptions.Add(wheel->OnClick.Subscribe([this] {
            HidePopupSelf();
            RewardLinks::GotoDailyWheel();
        }));
    }
}

}  // namespace krvo
