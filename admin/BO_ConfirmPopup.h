// The console's question dialog: a title, a text, OK and Cancel. The handler hears true for OK
// and false for Cancel, then the dialog closes; the close button closes it without a call.
// Plain-text labels, as the message dialog. Main thread only; the popup controller owns it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BO_ConfirmPopup : public BasePopup {
public:
    static constexpr std::string_view CONFIRM_POPUP = "BO_ConfirmPopup";
    static constexpr std::string_view NAME_POPUP = CONFIRM_POPUP;
    using Handler = std::function<void(bool)>;

    // Opens "BO_ConfirmPopup" with {"title", "content", "handler"}.
    static void ShowPopup(const std::string& title, const std::string& content,
                          Handler handler = {}, float delay = 0.3f);
    static void HidePopup();

    // What the template sets.
    void SetParts(engine::Text* title, engine::Text* content, engine::Button* oke,
                  engine::Button* cancel) {
        _titleText = title;
        _contentText = content;
        _okeButton = oke;
        _cancelButton = cancel;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void Answer(bool ok);

    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _contentText;
    engine::Ref<engine::Button> _okeButton;
    engine::Ref<engine::Button> _cancelButton;
    Handler _handler;
};

}  // namespace krvo
