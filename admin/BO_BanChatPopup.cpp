/*
 * Collects a day count for one account and sends a chat ban through the admin service. ShowPopup
 * packs the account id and handler into a table, OnShow unpacks them, and the ban button sends the
 * request. Success opens a message whose callback closes this popup and then calls the handler.
 */
#include "admin/BO_BanChatPopup.h"

#include "admin/BO_AdminService.h"
#include "admin/BO_MessagePopup.h"
#include "admin/BO_Parse.h"
#include "admin/BO_PopupOpen.h"

namespace krvo {

BO_BanChatPopup* BO_BanChatPopup::ShowPopup(const std::string& accountId, Handler handler) {
    return BO_PopupOpen::Show<BO_BanChatPopup>(
        NAME_POPUP, engine::Args().Set("accountId", accountId).Set("handler", std::move(handler)));
}

void BO_BanChatPopup::HidePopup() {
    BO_PopupOpen::Hide(NAME_POPUP);
}

void BO_BanChatPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    if (table == nullptr) {
        return;
    }
    _accountId = table->GetOr("accountId", "");
    _handler = table->GetOr<Handler>("handler", {});
    if (engine::Text* id = _idText.Get()) {
        id->SetText("id:" + _accountId);
    }
}

void BO_BanChatPopup::OnHide() {
    BasePopup::OnHide();
}

void BO_BanChatPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* ban = _banButton.Get()) {
        _subscriptions.Add(ban->OnClick.Subscribe([this] { Ban(); }));
    }
}

void BO_BanChatPopup::Ban() {
    const engine::InputField* days = _dayTimeInputField.Get();
    // A missing field or text that does not parse counts as 0 days.
    _dayTime = BO_Parse::Int32(days != nullptr ? days->GetText() : "").value_or(0);
    // Both nested callbacks may run after this popup is destroyed, so they hold a reference and
    // check it. The message still appears then, but the handler is not called.
    engine::Ref<BO_BanChatPopup> self(this);
    BO_AdminService::Instance().GlobalChat_Ban(
        _accountId, _dayTime,
        [self] {
            BO_MessagePopup::ShowPopup(
                "message", "Ban completed",
                [self] {
                    BO_BanChatPopup* popup = self.Get();
                    if (popup == nullptr) {
                        return;
                    }
                    // Copied before hiding, so the call below does not depend on what hiding does
                    // to the popup's members.
                    Handler handler = popup->_handler;
                    popup->HidePopupSelf();
                    if (handler) {
                        handler();
                    }
                },
                0.3f);
        },
        nullptr);
}

}  // namespace krvo
