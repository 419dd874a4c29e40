/*
 * The claim button sends the typed code to the gift code service, and one of two callbacks ends
 * the request. Both first check that the popup is still open, so a reply that comes after closing
 * shows nothing. An empty field never reaches the service.
 */
#include "screens/GiftCodePopup.h"

#include "backend/GiftCodeService.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Text.h"
#include "screens/AccountPopupSupport.h"
#include "screens/GiftClaimPopup.h"
#include "ui/popups/MessagePopup.h"

namespace krvo {

BasePopup* GiftCodePopup::ShowPopup() {
    return account_popup::Open(GIFT_CODE_POPUP, {});
}

void GiftCodePopup::OnInit() {
    KRVO_BasePopup::OnInit();
    if (engine::InputField* field = _giftCodeInputField.Get()) {
        field->SetText("");
    }
}

void GiftCodePopup::OnAddEvent() {
    KRVO_BasePopup::OnAddEvent();
    if (engine::Button* claim = _claimButton.Get()) {
        _subscriptions.Add(claim->OnClick.Subscribe([this] { OnClickClaimButtonHandler(); }));
    }
}

void GiftCodePopup::OnClickClaimButtonHandler() {
    const std::string typed = account_popup::TextOf(_giftCodeInputField);
    if (typed.empty()) {
        account_popup::ShowInputError("gift_code_popup_error_empty_code");
        return;
    }
    engine::Ref<GiftCodePopup> self(this);
    GiftCodeService::Instance().Claim(
        engine::text::ToUpper(typed),
        [self](const std::vector<PackageData>& packages) {
            // Must stay ahead of every use of self, since the popup may be gone when the reply
            // arrives.
            if (!account_popup::StillOpen(self)) {
                return;
            }
            // An accepted code is removed, so another press does not send it again.
            if (engine::InputField* field = self->_giftCodeInputField.Get()) {
                field->SetText("");
            }
            GiftClaimPopup::ShowPopup(packages);
        },
        [self](const std::string& code) {
            if (!account_popup::StillOpen(self)) {
                return;
            }
            // The service's code doubles as the language key of the message, so each refusal code
            // needs a language entry.
            MessagePopup::ShowPopup(LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
                                    LanguageManager::Get(code));
        });
}

}  // namespace krvo
