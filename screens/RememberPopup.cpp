/*
 * Opens and closes the remembered-logins popup by its name, and has the register button hide this
 * popup before the registration one is shown.
 */
#include "screens/RememberPopup.h"

#include "screens/AccountPopupSupport.h"
#include "screens/RegisterPopup.h"

namespace krvo {

BasePopup* RememberPopup::ShowPopup() {
    return account_popup::Open(NAME_POPUP, {});
}

void RememberPopup::HidePopup() {
    account_popup::Close(NAME_POPUP);
}

void RememberPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* reg = _registerButton.Get()) {
        _subscriptions.Add(reg->OnClick.Subscribe([this] {
            HidePopupSelf();
            RegisterPopup::ShowPopup();
        }));
    }
}

}  // namespace krvo
