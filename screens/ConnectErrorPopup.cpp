/*
 * Shows the connection error with a retry and, on repeated showings, a support button. Retry sends
 * the app back through GotoConfig and closes the popup; support opens the fan page and leaves the
 * popup open.
 */
#include "screens/ConnectErrorPopup.h"

#include <string>

#include "foundation/AppControl.h"
#include "foundation/KRVO_FanPageFacebookHelper.h"
#include "foundation/LanguageManager.h"
#include "ui/popups/PopupController.h"

namespace krvo {

// Null without a controller, and also when the popup it returns is null or of another type.
ConnectErrorPopup* ConnectErrorPopup::ShowPopup() {
    PopupController* controller = PopupController::Instance();
    if (controller == nullptr) {
        return nullptr;
    }
    return dynamic_cast<ConnectErrorPopup*>(
        controller->ShowPopup(std::string(CONNECT_ERROR_POPUP)));
}

void ConnectErrorPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    if (engine::Button* support = _supportButton.Get()) {
        // Tested before the count goes up: at countOpen 0 the button is hidden and the count
        // becomes 1, so the next showing offers support.
        support->Object().SetActive(countOpen > 0);
    }
    if (engine::Text* content = _contentText.Get()) {
        content->SetText(LanguageManager::Get("MESSAGE_POPUP_CONTENT_REPAIR"));
    }
    ++countOpen;
}

void ConnectErrorPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* tryAgain = _tryAgainButton.Get()) {
        _subscriptions.Add(tryAgain->OnClick.Subscribe([this] { OnClickTryAgainButtonHandler(); }));
    }
    if (engine::Button* support = _supportButton.Get()) {
        _subscriptions.Add(support->OnClick.Subscribe([this] { OnClickSupportButtonHandler(); }));
    }
}

void ConnectErrorPopup::OnClickTryAgainButtonHandler() {
    if (AppControl* controller = AppControl::Current()) {
        controller->GotoConfig();
    }
    HidePopupSelf();
}

void ConnectErrorPopup::OnClickSupportButtonHandler() {
    if (KRVO_FanPageFacebookHelper* fanPage = KRVO_FanPageFacebookHelper::Instance()) {
        fanPage->OpenFanPage();
    }
}

}  // namespace krvo
