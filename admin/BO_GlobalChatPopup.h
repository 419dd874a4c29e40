// The console's world-chat post to the public room; messages of 10 characters or fewer are not
// sent. Main thread only; the popup controller owns it.
#pragma once

#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BO_GlobalChatPopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "BO_GlobalChatPopup";

    static BO_GlobalChatPopup* ShowPopup();
    static void HidePopup();

    // What the template sets.
    void SetParts(engine::InputField* message, engine::Button* send) {
        _messageInputField = message;
        _sendButton = send;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnHide() override;
    void OnAddEvent() override;

private:
    void Send();

    engine::Ref<engine::InputField> _messageInputField;
    engine::Ref<engine::Button> _sendButton;
};

}  // namespace krvo
