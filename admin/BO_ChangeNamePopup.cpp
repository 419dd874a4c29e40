/*
 * Opens a popup on a copy of one account and sends the name typed there to the backend as that
 * account's new name. ShowPopup packs the account and the handler into the argument table, OnShow
 * unpacks them into members, and a press of the button runs Change, which reads both. Only a
 * successful reply calls the handler and closes the popup; a failed one shows the error and leaves
 * the popup open for another try.
 */
#include "admin/BO_ChangeNamePopup.h"

#include "admin/BO_AdminService.h"
#include "admin/BO_MessagePopup.h"
#include "admin/BO_Parse.h"
#include "admin/BO_PopupOpen.h"

namespace krvo {

BO_ChangeNamePopup* BO_ChangeNamePopup::ShowPopup(const Account& account, Handler handler) {
    return BO_PopupOpen::Show<BO_ChangeNamePopup>(
        NAME_POPUP, engine::Args().Set("account", account).Set("handler", std::move(handler)));
}

void BO_ChangeNamePopup::HidePopup() {
    BO_PopupOpen::Hide(NAME_POPUP);
}

void BO_ChangeNamePopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    if (table == nullptr) {
        return;
    }
    const Account* account = table->TryGet<Account>("account");
    _handler = table->GetOr<Handler>("handler", {});
    if (account == nullptr) {
        // Cleared so that Change cannot rename the account of an earlier showing.
        _account.reset();
        return;
    }
    _account = *account;
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(account->name);
    }
    if (engine::InputField* field = _nameInputField.Get()) {
        field->SetText(account->name);
    }
}

void BO_ChangeNamePopup::OnHide() {
    BasePopup::OnHide();
}

void BO_ChangeNamePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* change = _changeButton.Get()) {
        _subscriptions.Add(change->OnClick.Subscribe([this] { Change(); }));
    }
}

void BO_ChangeNamePopup::Change() {
    const engine::InputField* field = _nameInputField.Get();
    const std::string name = field != nullptr ? field->GetText() : "";
    // A name of length 3 is refused here and one of length 4 goes on to the backend.
    if (BO_Parse::Length(name) < 4) {
        BO_MessagePopup::ShowPopup("Error", "Please input name", {}, 0.3f);
        return;
    }
    if (!_account) {
        return;
    }
    // The reply finds the popup through a Ref and holds its own copy of the handler, so the
    // handler still runs when the popup is gone by then.
    engine::Ref<BO_ChangeNamePopup> self(this);
    Handler handler = _handler;
    BO_AdminService::Instance().Account_ChangeName(
        _account->Id(), name,
        [self, handler] {
            if (handler) {
                handler();
            }
            if (BO_ChangeNamePopup* popup = self.Get()) {
                popup->HidePopupSelf();
            }
        },
        [](const std::string& error) { BO_MessagePopup::ShowPopup("error!!!", error, {}, 0.3f); });
}

}  // namespace krvo
