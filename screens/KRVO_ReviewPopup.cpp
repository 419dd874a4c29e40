/*
 * Opens the review popup, empties its text field and handles the send button.
 */
#include "screens/KRVO_ReviewPopup.h"

#include "screens/AccountPopupSupport.h"

namespace krvo {

BasePopup* KRVO_ReviewPopup::ShowPopup() {
    return account_popup::Open(REVIEW_POPUP, {});
}

void KRVO_ReviewPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    if (engine::InputField* feedback = _feedbackInput.Get()) {
        // Cleared at each showing, so words typed during an earlier one do not reappear.
        feedback->SetText("");
    }
}

void KRVO_ReviewPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* send = _sendFeedbackButton.Get()) {
        _subscriptions.Add(send->OnClick.Subscribe([this] {
            // The notice is requested before this popup starts to close.
            account_popup::ShowNotice("MESSAGE_POPUP_CONTENT_RECEIVE_REVIEW");
            HidePopupSelf();
        }));
    }
}

}  // namespace krvo
