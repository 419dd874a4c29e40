/*
 * Connects the toolbar buttons to their actions. OnAddEvent subscribes to each button that is
 * present, so SetParts has to run before it and a scene may leave buttons out. Leaving is the one
 * action with a second step: OnExit only asks, and the room is left from the popup's answer.
 */
#include "minigames/BauCua_SystemControl.h"

#include <string>

#include "foundation/LanguageManager.h"
#include "minigames/BauCuaHistoryPopup.h"
#include "minigames/RealtimeRoomController.h"
#include "platform/engine/Log.h"
#include "ui/buttons/OpenShopButtonControl.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/WorldChatPopup.h"

namespace krvo {

void BauCua_SystemControl::SetParts(const Parts& parts) {
    _exitButton = parts.exitButton;
    _historyButton = parts.historyButton;
    _shopButton = parts.shopButton;
    _worldChatButton = parts.worldChatButton;
    _ingameChatButton = parts.ingameChatButton;
}

void BauCua_SystemControl::OnExit() {
    // This call only opens the question and passes a callback; nothing about the room changes
    // until the player answers yes.
    ConfirmPopup::ShowPopup(
        LanguageManager::Get("baucua_leave_room_title"),
        LanguageManager::Get("baucua_leave_room_content"),
        [](bool yes) {
            if (!yes) {
                return;
            }
            // The room controller is looked up when the answer comes, not when the popup opens,
            // because it may have gone in between; then there is no room to leave.
            if (RealtimeRoomController* rooms = RealtimeRoomController::Instance()) {
                rooms->LeaveRoom();
            }
        },
        CONFIRM_DELAY);
}

void BauCua_SystemControl::OnAddEvent() {
    BaseComponent::OnAddEvent();
    if (engine::Button* exit = _exitButton.Get()) {
        _subscriptions.Add(exit->OnClick.Subscribe([this] { OnExit(); }));
    }
    if (engine::Button* history = _historyButton.Get()) {
        _subscriptions.Add(history->OnClick.Subscribe([] { BauCuaHistoryPopup::ShowPopup(); }));
    }
    if (engine::Button* shop = _shopButton.Get()) {
        _subscriptions.Add(shop->OnClick.Subscribe([] {
            // The popup controller is also fetched at the click, and without one the tap does
            // nothing.
            if (PopupController* popups = PopupController::Instance()) {
                popups->ShowPopup(std::string(OpenShopButtonControl::SHOP_POPUP), int32_t{0});
            }
        }));
    }
    if (engine::Button* world = _worldChatButton.Get()) {
        _subscriptions.Add(world->OnClick.Subscribe([] { WorldChatPopup::ShowPopup(); }));
    }
    if (engine::Button* chat = _ingameChatButton.Get()) {
        _subscriptions.Add(chat->OnClick.Subscribe(
            [] { engine::Log::Info("[BauCua] the table chat popup is not built yet"); }));
    }
}

}  // namespace krvo
