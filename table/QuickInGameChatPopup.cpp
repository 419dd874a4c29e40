/*
 * Opens and closes the popup by name through the popup controller, and turns a sentence picked in
 * the chat view into a table message. One subscription made at initialisation carries that path:
 * the text goes to the account ids the table service lists, then the popup hides.
 */
#include "table/QuickInGameChatPopup.h"

#include <string>

#include "backend/TableService.h"
#include "table/SendChatView.h"
#include "ui/popups/PopupController.h"

namespace krvo {

BasePopup* QuickInGameChatPopup::ShowPopup() {
    PopupController* popups = PopupController::Instance();
    return popups != nullptr ? popups->ShowPopup(std::string(QUICK_IN_GAME_CHAT)) : nullptr;
}

void QuickInGameChatPopup::HidePopup() {
    if (PopupController* popups = PopupController::Instance()) {
        popups->HidePopup(QUICK_IN_GAME_CHAT);
    }
}

void QuickInGameChatPopup::OnInit() {
    KRVO_BasePopup::OnInit();
    SendChatView* view = _sendChatView.Get();
    if (view == nullptr) {
        return;
    }
    // The handler captures a Ref, not a bare this, so a pick raised after the popup is gone reads
    // null and is ignored.
    const engine::Ref<QuickInGameChatPopup> self(this);
    _viewSubscriptions.Add(view->SelectChatMessageHandler.Subscribe([self](const std::string& m) {
        QuickInGameChatPopup* popup = self.Get();
        if (popup == nullptr || popup->IsHidden()) {
            return;
        }
        TableService& tables = TableService::Instance();
        tables.SendMessage(m, tables.GetAllAccountIdOnTable(), {}, {});
        popup->HidePopupSelf();
    }));
}

}  // namespace krvo
