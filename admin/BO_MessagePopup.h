// The console's message dialog: a title, a text and OK, which calls the optional handler and
// closes. Its labels are plain text (no markup is read), so a server's error document shows
// exactly as sent. Main thread only; the popup controller owns it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class BO_MessagePopup : public BasePopup {
public:
    static constexpr std::string_view NAME_POPUP = "BO_MessagePopup";
    using Handler = std::function<void()>;

    // Opens "BO_MessagePopup" with {"title", "content", "handler"}; the popup, or null when the
    // opened one is not a BO_MessagePopup or no popup controller exists.
    static BO_MessagePopup* ShowPopup(const std::string& title, const std::string& content,
                                      Handler handler = {}, float delay = 0.3f);
    static void HidePopup();

    // What the template sets.
    void SetParts(engine::Text* title, engine::Text* content, engine::Button* oke) {
        _titleText = title;
        _contentText = content;
        _okeButton = oke;
    }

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
