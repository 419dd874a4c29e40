/*
 * Opens the gift-code popup on each press of the button; with no button set, nothing is
 * subscribed.
 */
#include "admin/BO_GiftCodeView.h"

#include "admin/BO_AddGiftCodePopup.h"

namespace krvo {

void BO_GiftCodeView::OnAddEvent() {
    if (engine::Button* create = _CreateCodeButton.Get()) {
        _subscriptions.Add(create->OnClick.Subscribe([] { BO_AddGiftCodePopup::ShowPopup(); }));
    }
}

}  // namespace krvo
