// The message dialog: a title, a text and OK, which calls the optional callback and closes.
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

class MessagePopup : public BasePopup {
public:
    static constexpr std::string_view MESSAGE_POPUP = "MessagePopup";
    using Handler = std::function<void()>;

    static void ShowPopup(const std::string& title, const std::string& content,
                          Handler handler = {}, float delay = 0.3f);
    // The argument table of the dialog, also what the popup queue holds for a waiting message.
    [[nodiscard]] static engine::Args MakeData(const std::string& title, const std::string& content,
                                               Handler handler);

    // What the template sets.
    void SetLabels(engine::Text* title, engine::Text* content) {
        _titleText = title;
        _contentText = content;
    }
    void SetButton(engine::Button* oke) { _okeButton = oke; }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;

private:
    void OnClickOkeButtonHandler();

    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _contentText;
    engine::Ref<engine::Button> _okeButton;
    Handler _handler;
};

}  // namespace krvo
