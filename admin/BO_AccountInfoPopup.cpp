/*
 * Shows the login data of one account and can reset its password after a confirmation. OnShow
 * stores the account id, puts it in the id field, clears the password field and loads the info at
 * once. GetInfo and ResetPassword both pass through the same check of the id field before anything
 * is sent, and their replies write into the fields only if the popup still exists.
 */
#include "admin/BO_AccountInfoPopup.h"

#include "admin/BO_AdminService.h"
#include "admin/BO_ConfirmPopup.h"
#include "admin/BO_MessagePopup.h"
#include "admin/BO_Parse.h"
#include "admin/BO_PopupOpen.h"

namespace krvo {

BO_AccountInfoPopup* BO_AccountInfoPopup::ShowPopup(const std::string& accountId) {
    return BO_PopupOpen::Show<BO_AccountInfoPopup>(NAME_POPUP,
                                                   engine::Args().Set("accountId", accountId));
}

void BO_AccountInfoPopup::HidePopup() {
    BO_PopupOpen::Hide(NAME_POPUP);
}

void BO_AccountInfoPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    if (table == nullptr) {
        return;
    }
    _accountId = table->GetOr("accountId", "");
    if (engine::InputField* id = _idInputField.Get()) {
        id->SetText(_accountId);
    }
    if (engine::InputField* password = _passwordInputField.Get()) {
        // A password left from an earlier reset must not appear beside a different account.
        password->SetText("");
    }
    // This has to follow the filling of the id field, because the check inside GetInfo reads the
    // field and would otherwise judge its old text.
    GetInfo();
}

void BO_AccountInfoPopup::OnHide() {
    BasePopup::OnHide();
}

void BO_AccountInfoPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* info = _getInfoButton.Get()) {
        _subscriptions.Add(info->OnClick.Subscribe([this] { GetInfo(); }));
    }
    if (engine::Button* reset = _resetPasswordButton.Get()) {
        _subscriptions.Add(reset->OnClick.Subscribe([this] { ResetPassword(); }));
    }
}

bool BO_AccountInfoPopup::IdFieldHoldsId() const {
    const engine::InputField* id = _idInputField.Get();
    // A length of 10 is refused and 11 passes. A missing field counts as no id, and either case
    // tells the user, so callers just return.
    if (id == nullptr || BO_Parse::Length(id->GetText()) <= 10) {
        BO_MessagePopup::ShowPopup("Error", "Please input id", {}, 0.3f);
        return false;
    }
    return true;
}

void BO_AccountInfoPopup::GetInfo() {
    if (!IdFieldHoldsId()) {
        return;
    }
    engine::Ref<BO_AccountInfoPopup> self(this);
    BO_AdminService::Instance().System_PlayerInfo(
        _accountId,
        [self](const BO_AdminService::PlayerInfo& info) {
            BO_AccountInfoPopup* popup = self.Get();
            if (popup == nullptr) {
                return;
            }
            if (engine::InputField* id = popup->_idInputField.Get()) {
                // Only the visible text takes the id from the reply; _accountId stays as OnShow
                // set it.
                id->SetText(info._id);
            }
            if (engine::InputField* user = popup->_usernameInputField.Get()) {
                user->SetText(info.userName);
            }
        },
        [](const std::string& error) { BO_MessagePopup::ShowPopup("error", error, {}, 0.3f); });
}

void BO_AccountInfoPopup::ResetPassword() {
    if (!IdFieldHoldsId()) {
        return;
    }
    engine::Ref<BO_AccountInfoPopup> self(this);
    // The id is copied into the confirmation callback, so the reset goes to the account the
    // question was asked about even if the popup is gone or shows another by then.
    const std::string accountId = _accountId;
    BO_ConfirmPopup::ShowPopup(
        "warning!", "Do you want to reset password of this user?",
        [self, accountId](bool ok) {
            // Only an accepted confirmation sends the request; a refusal ends here with nothing
            // changed.
            if (!ok) {
                return;
            }
            BO_AdminService::Instance().System_ResetPassword(
                accountId,
                [self](const std::string& newPassword) {
                    BO_AccountInfoPopup* popup = self.Get();
                    if (popup == nullptr) {
                        return;
                    }
                    if (engine::InputField* password = popup->_passwordInputField.Get()) {
                        password->SetText(newPassword);
                    }
                },
                [](const std::string& error) {
                    BO_MessagePopup::ShowPopup("error", error, {}, 0.3f);
                });
        },
        0.3f);
}

}  // namespace krvo
