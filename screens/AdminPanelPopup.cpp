/*
 * Shows one account's id and name and lets the id be copied. ShowPopup packs the account into the
 * popup's data, OnShow takes it out and fills the labels, and the copy button works from the
 * stored account.
 */
#include "screens/AdminPanelPopup.h"

#include <string>

#include "foundation/EngineUtils.h"
#include "platform/engine/Args.h"
#include "ui/popups/PopupController.h"

namespace krvo {

void AdminPanelPopup::ShowPopup(const Account& account) {
    if (PopupController* controller = PopupController::Instance()) {
        controller->ShowPopup(std::string(NAME_POPUP), engine::Args().Set("account", account),
                              PopupController::DEFAULT_DELAY);
    }
}

void AdminPanelPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    const Account* shown = table != nullptr ? table->TryGet<Account>("account") : nullptr;
    if (shown == nullptr) {
        return;
    }
    // The account is copied into the popup because the pointer leads into the data of this call,
    // while the copy button needs it later.
    account = *shown;
    if (engine::Text* id = _idText.Get()) {
        id->SetText(account->Id());
    }
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(account->name);
    }
}

void AdminPanelPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* copy = _copyButton.Get()) {
        // The account is read at the tap, not when subscribing, so events may be added before an
        // account is set; until then a tap does nothing.
        _subscriptions.Add(copy->OnClick.Subscribe([this] {
            if (account) {
                EngineUtils::CopyToClipboard(account->Id());
            }
        }));
    }
    // The chat ban is the staff console's; this button has nothing to send.
    if (engine::Button* banChat = _banChatButton.Get()) {
        _subscriptions.Add(banChat->OnClick.Subscribe([] {}));
    }
}

}  // namespace krvo
