/*
 * Posts one typed message to the public chat through the admin service. OnAddEvent ties the button
 * to Send, which reads the field, checks the length and passes the text on. The success callback
 * opens a message dialog and holds no pointer to this popup, so it may arrive after the popup is
 * gone.
 */
#include "admin/BO_GlobalChatPopup.h"

#include "admin/BO_AdminService.h"
#include "admin/BO_MessagePopup.h"
#include "admin/BO_Parse.h"
#include "admin/BO_PopupOpen.h"

namespace krvo {

BO_GlobalChatPopup* BO_GlobalChatPopup::ShowPopup() {
    return BO_PopupOpen::Show<BO_GlobalChatPopup>(NAME_POPUP, engine::Args());
}

void BO_GlobalChatPopup::HidePopup() {
    BO_PopupOpen::Hide(NAME_POPUP);
}

void BO_GlobalChatPopup::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
}

void BO_GlobalChatPopup::OnHide() {
    BasePopup::OnHide();
}

void BO_GlobalChatPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Button* send = _sendButton.Get()) {
        _subscriptions.Add(send->OnClick.Subscribe([this] { Send(); }));
    }
}

void BO_GlobalChatPopup::Send() {
    const engine::InputField* field = _messageInputField.Get();
    const std::string message = field != nullptr ? field->GetText() : "";
    // A text of length 10 ends here without any message, and one of length 11 is sent.
    if (BO_Parse::Length(message) <= 10) {
        return;
    }
    BO_AdminService::Instance().GlobalChat_SendAll(
        message, [] { BO_MessagePopup::ShowPopup("message", "send message completed", {}, 0.3f); },
        nullptr);
}

}  // namespace krvo
