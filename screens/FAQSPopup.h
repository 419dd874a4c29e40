// The terms popup: accept closes it and runs the handler once the terms were scrolled to the
// end or on a second press (a first press on unscrolled terms scrolls them there); not accept
// explains that the terms are needed and keeps it open. Main thread only; the popup
// controller owns it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/popups/BasePopup.h"

namespace krvo {

class FAQSPopup : public BasePopup {
public:
    static constexpr std::string_view FAQS_POPUP = "FAQSPopup";
    static constexpr std::string_view HANDLER_KEY = "HandlerKey";
    using Handler = std::function<void()>;
    // At most this vertical position counts as scrolled to the end.
    static constexpr float END_POSITION = 0.1f;
    static constexpr float SCROLL_SECONDS = 0.5f;

    // Opens "Popups/FAQSPopup" with {"HandlerKey": handler}; handler may be empty. Null when no
    // popup controller exists.
    static FAQSPopup* ShowPopup(Handler handler);

    [[nodiscard]] int32_t AceptTime() const { return _aceptTime; }

    // What the template sets.
    void SetButtons(engine::Button* notAccept, engine::Button* accept) {
        _notAcceptButton = notAccept;
        _acceptButton = accept;
    }
    void SetScrollRect(engine::ScrollView* scroll) { _scrollRect = scroll; }

protected:
    void OnShow(const PopupData& data) override;
    void OnAddEvent() override;
    void OnDestroy() override;

private:
    void OnClickAcceptButtonHandler();
    void OnClickNotAcceptButtonHandler();

    engine::Ref<engine::Button> _notAcceptButton;
    engine::Ref<engine::Button> _acceptButton;
    engine::Ref<engine::ScrollView> _scrollRect;
    Handler _handler;
    int32_t _aceptTime = 0;
    engine::TweenHandle _scrollTween;
};

}  // namespace krvo
