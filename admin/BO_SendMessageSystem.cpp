/*
 * Lets an operator compose a message for an account and submit it through BO_AdminService.
 * ShowPopup passes the account id as an argument that OnShow copies into the id field; OnAddEvent
 * connects the dropdown to CodeChosen and the button to Send. Send reads the fields afresh, so
 * edits made after a preset count. The outcome arrives in callbacks that open a message popup.
 */
#include "admin/BO_SendMessageSystem.h"

#include "admin/BO_AdminService.h"
#include "admin/BO_MessagePopup.h"
#include "admin/BO_PopupOpen.h"

namespace krvo {

BO_SendMessageSystem* BO_SendMessageSystem::ShowPopup(const std::string& accountId) {
    return BO_PopupOpen::Show<BO_SendMessageSystem>(NAME_POPUP,
                                                    engine::Args().Set("accountId", accountId));
}

void BO_SendMessageSystem::HidePopup() {
    BO_PopupOpen::Hide(NAME_POPUP);
}

void BO_SendMessageSystem::OnShow(const PopupData& data) {
    BasePopup::OnShow(data);
    const engine::Args* table = Table(data);
    // Without arguments the id field keeps the text it had.
    if (table == nullptr) {
        return;
    }
    if (engine::InputField* id = _idInputField.Get()) {
        id->SetText(table->GetOr("accountId", ""));
    }
}

void BO_SendMessageSystem::OnHide() {
    BasePopup::OnHide();
}

void BO_SendMessageSystem::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (engine::Dropdown* codes = _codeDropdown.Get()) {
        // The lambdas capture this, so the subscriptions must end before the popup does. Parts
        // have to be set before this runs, since a null one is skipped.
        _subscriptions.Add(
            codes->OnValueChanged.Subscribe([this](int index) { CodeChosen(index); }));
    }
    if (engine::Button* send = _sendButton.Get()) {
        _subscriptions.Add(send->OnClick.Subscribe([this] { Send(); }));
    }
}

void BO_SendMessageSystem::CodeChosen(int index) {
    const engine::Dropdown* codes = _codeDropdown.Get();
    // The range test comes before the unchecked indexing. Options are matched by text: with
    // {"custom", "reverse_old_login"}, index 0 returns and leaves the fields alone, while index 1
    // fills them.
    if (codes == nullptr || index < 0 || static_cast<size_t>(index) >= codes->Options().size() ||
        codes->Options()[static_cast<size_t>(index)] != REVERSE_OLD_LOGIN) {
        return;
    }
    if (engine::InputField* code = _codeInputField.Get()) {
        code->SetText(REVERSE_OLD_LOGIN);
    }
    if (engine::InputField* message = _messageInputField.Get()) {
        message->SetText(
            "Hệ thống đã mở đăng nhập cũ để giúp bạn lấy lại tài khoản chính, bạn chọn ok và tiếp "
            "tục thực hiện theo hướng dẫn!!!");
    }
    if (engine::Toggle* logout = _needLogoutToggle.Get()) {
        logout->SetIsOn(true);
    }
}

void BO_SendMessageSystem::Send() {
    const auto text = [](const engine::Ref<engine::InputField>& field) {
        const engine::InputField* live = field.Get();
        // A field that is gone reads as empty, so it ends in the same error popup as a blank one.
        return live != nullptr ? live->GetText() : std::string();
    };
    const std::string id = text(_idInputField);
    const std::string code = text(_codeInputField);
    const std::string message = text(_messageInputField);
    if (id.empty()) {
        BO_MessagePopup::ShowPopup("error", "id is null", {}, 0.3f);
        return;
    }
    if (code.empty()) {
        BO_MessagePopup::ShowPopup("error", "code is null", {}, 0.3f);
        return;
    }
    if (message.empty()) {
        BO_MessagePopup::ShowPopup("error", "message is null", {}, 0.3f);
        return;
    }
    const engine::Toggle* logout = _needLogoutToggle.Get();
    // A missing toggle counts as no logout. The callbacks capture nothing, so they do not depend
    // on this popup still being there.
    BO_AdminService::Instance().System_SendMessageSystem(
        id, code, message, logout != nullptr && logout->IsOn(),
        [] { BO_MessagePopup::ShowPopup("message", "send system message completed!!!", {}, 0.3f); },
        [](const std::string& error) { BO_MessagePopup::ShowPopup("error", error, {}, 0.3f); });
}

}  // namespace krvo
