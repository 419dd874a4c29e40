/*
 * Checks the length of a typed invite code when the submit button is clicked and shows an error
 * for a short one.
 */
#include "screens/RedeemBox.h"

#include "foundation/LanguageManager.h"
#include "platform/engine/Text.h"
#include "screens/Extension.h"

namespace krvo {

void RedeemBox::OnAddEvent() {
    BaseView::OnAddEvent();
    if (engine::Button* submit = submitButton.Get()) {
        _subscriptions.Add(submit->OnClick.Subscribe([this] { OnClickSubmitButton(); }));
    }
}

void RedeemBox::OnClickSubmitButton() {
    engine::InputField* input = _inviteCodeInputField.Get();
    const std::string code = input != nullptr ? input->GetText() : std::string();
    // Nothing is trimmed here: "abc" counts 3 and is refused, while "abc " counts 4. A missing
    // field counts 0.
    if (engine::text::CodePointCount(code) < MIN_CODE_LENGTH) {
        Extension::Message(LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"),
                           LanguageManager::Get("REFERRALS_POPUP_LENGTH_ERROR"), {}, 0);
    }
}

}  // namespace krvo
