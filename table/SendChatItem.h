// One ready-made sentence of the quick chat: its text and a button that reports it. The list
// owns its items. Main thread only.
#pragma once

#include <string>

#include "foundation/BaseView.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace krvo {

class SendChatItem : public BaseView {
public:
    std::string message;
    engine::Event<const std::string&> ClickedMessageHandler;

    // What the template sets.
    void SetParts(engine::Text* chatText, engine::Button* sendButton) {
        _chatText = chatText;
        _sendButton = sendButton;
    }
    void UpdateData(const std::string& text);
    [[nodiscard]] engine::Button* SendButton() const { return _sendButton.Get(); }

protected:
    void OnAddEvent() override;

private:
    engine::Ref<engine::Text> _chatText;
    engine::Ref<engine::Button> _sendButton;
};

}  // namespace krvo
