// The home screen's bottom bar: the inbox, the friends and, when the configuration allows it,
// the players' group page (after a confirmation). Main thread only.
#pragma once

#include "foundation/BaseView.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace krvo {

class BottomBar : public BaseView {
public:
    static constexpr const char* INBOX_POPUP = "InboxPopup";

    void SetButtons(engine::Button* friendButton, engine::Button* messageButton,
                    engine::Button* groupButton) {
        _friendButton = friendButton;
        _messageButton = messageButton;
        _groupButton = groupButton;
    }

protected:
    void OnInit() override;
    void OnAddEvent() override;

private:
    engine::Ref<engine::Button> _friendButton;
    engine::Ref<engine::Button> _messageButton;
    engine::Ref<engine::Button> _groupButton;
};

}  // namespace krvo
