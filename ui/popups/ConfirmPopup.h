// The yes/no dialog: a title, a text, OK and Cancel. The callback hears true for OK and false
// for Cancel before the dialog starts closing; the close button closes it without a call.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class ConfirmPopup : public BasePopup {
public:
    static constexpr std::string_view CONFIRM_POPUP = "ConfirmPopup";
    using Handler = std::function<void(bool)>;

    static void ShowPopup(const std::string& title, const std::string& content,
                          Handler handler = {}, float delay = 0.3f);

    // What the template sets.
    void SetLabels(engine::Text* title, engine::Text* content) {
        _titleText = title;
        _contentText = content;
    }
    void SetButtons(engine::Button* oke, engine::Button* cancel) {
        _okeButton = oke;
        _cancelButton = cancel;
    }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void OnClickOkeButtonHandler();
    void OnClickCancelButtonHandler();

    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _contentText;
    engine::Ref<engine::Button> _okeButton;
    engine::Ref<engine::Button> _cancelButton;
    Handler _handler;
};

}  // namespace krvo
