// The quick-chat popup: its list of ready-made sentences; a chosen one is sent to the table and
// the popup closes. Main thread only; the popup controller owns it.
#pragma once

#include <string_view>

#include "platform/engine/Ref.h"
#include "table/SendChatView.h"
#include "ui/popups/KRVO_BasePopup.h"

namespace krvo {

class QuickInGameChatPopup : public KRVO_BasePopup {
public:
    static constexpr std::string_view QUICK_IN_GAME_CHAT = "QuickInGameChatPopup";

    // Null when no popup controller is there.
    static BasePopup* ShowPopup();
    static void HidePopup();

    // What the template sets.
    void SetSendChatView(SendChatView* view) { _sendChatView = view; }
    [[nodiscard]] SendChatView* GetSendChatView() const { return _sendChatView.Get(); }

protected:
    void OnInit() override;

private:
    engine::Ref<SendChatView> _sendChatView;
    engine::Subscriptions _viewSubscriptions;
};

}  // namespace krvo
