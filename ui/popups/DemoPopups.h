// The demo pair that shows the popup pattern: a message dialog that starts its own open
// routine, and a panel whose three buttons open one or two of them. Reachable from no screen.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class DemoMessagePopup : public BasePopup {
public:
    static constexpr std::string_view DEMO_MESSAGE_POPUP = "DemoMessagePopup";
    using Handler = std::function<void()>;

    static void ShowPopup(const std::string& title, const std::string& content,
                          Handler handler = {}, float delay = 0.3f);
    static void HidePopup();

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
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _contentText;
    engine::Ref<engine::Button> _okeButton;
    Handler _handler;
};

class DemoPopup : public engine::Component {
public:
    void OnClickButton1();
    void OnClickButton2();
    void OnClickButton3();

private:
    static void ShowFirst();
    static void ShowSecond();
};

}  // namespace krvo
