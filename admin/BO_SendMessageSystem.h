// The console's system message to one player: a code, a text and whether the player must log
// out, sent to whatever id the field holds. Main thread only; the popup controller owns it.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BO_SendMessageSystem : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "BO_SendMessageSystem";
    static constexpr const char* REVERSE_OLD_LOGIN = "reverse_old_login";

    static BO_SendMessageSystem* ShowPopup(const std::string& accountId);
    static void HidePopup();

    // What the template sets.
    void SetParts(engine::InputField* id, engine::InputField* code, engine::InputField* message,
                  engine::Dropdown* codes, engine::Toggle* needLogout, engine::Button* send) {
        _idInputField = id;
        _codeInputField = code;
        _messageInputField = message;
        _codeDropdown = codes;
        _needLogoutToggle = needLogout;
        _sendButton = send;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

private:
    void CodeChosen(int index);
    void Send();

    engine::Ref<engine::InputField> _idInputField;
    engine::Ref<engine::InputField> _codeInputField;
    engine::Ref<engine::InputField> _messageInputField;
    engine::Ref<engine::Dropdown> _codeDropdown;
    engine::Ref<engine::Toggle> _needLogoutToggle;
    engine::Ref<engine::Button> _sendButton;
};

}  // namespace krvo
