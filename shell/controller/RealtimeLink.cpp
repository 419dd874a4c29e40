/*
 * Moves one connection state between none, connecting and connected, and carries out what each
 * change means for the table, the room and the popups. Reconnect sets Connecting and opens a
 * connection. OnLogin then leads either to AfterLoginRealtime, which sets Connected, or back to
 * None, as a lost connection also does. The watchdog polls for None on the home scene and calls
 * Reconnect, which closes the loop. The room callbacks leave the state alone and only change
 * popups, sound and scene.
 */
#include "shell/controller/RealtimeLink.h"

#include "backend/AccountManager.h"
#include "foundation/SceneConfig.h"
#include "foundation/SceneLoader.h"
#include "foundation/Sound2D.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "shell/KRVO_Controller.h"
#include "shell/controller/SharedMessages.h"
#include "table/RealtimeAccountManager.h"
#include "table/RealtimeManager.h"
#include "table/TableManager.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/MessagePopup.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupQueue.h"

namespace krvo {

void RealtimeLink::SetState(ConnectType state) {
    // Headless, the log is where the player sees the connection state.
    if (state != _state) {
        engine::Log::Info("Connection: " + std::string(ToString(state)));
    }
    // Stored before the raise, so a subscriber that reads State() gets the value it is being told
    // about.
    _state = state;
    if (_controller.ConnectHandler.HasSubscribers()) {
        _controller.ConnectHandler.Raise(state);
    }
}

// Needs both the realtime login and the web services; a missing realtime manager counts as logged
// out.
bool RealtimeLink::IsLoggedIn() const {
    const RealtimeManager* realtime = RealtimeManager::Instance();
    return realtime != nullptr && realtime->IsLogin() && _controller.IsInitService();
}

// An age of exactly LOGIN_KEEP_MS still reconnects. Before the first login LastLoginTime is the
// earliest date, so the age is huge and the player goes to the login.
void RealtimeLink::Reconnect() {
    // A clock set back before the last login counts as recent.
    if (engine::Clock::NowUtcMs() - _controller.LastLoginTime() <= KRVO_Controller::LOGIN_KEEP_MS) {
        // Set before connecting, because the watchdog acts only on None and so starts no second
        // attempt while this one runs.
        SetState(ConnectType::Connecting);
        if (RealtimeManager* realtime = RealtimeManager::Instance()) {
            realtime->CreateNewConnect();
        }
        return;
    }
    _controller.GotoLogin();
}

void RealtimeLink::OnLogin(bool isLogin) {
    if (isLogin) {
        AfterLoginRealtime();
        return;
    }
    SetState(ConnectType::None);
}

void RealtimeLink::AfterLoginRealtime() {
    TableManager& table = TableManager::Instance();
    if (table.Stage == TableStage::InTable) {
        _controller.GotoHome();
    } else {
        table.Send(19);
    }
    // Raised ahead of the completed event, whose subscribers therefore already find the state
    // Connected.
    SetState(ConnectType::Connected);
    _controller.LoginRealtimeCompletedHandler.Raise();
    RealtimeAccountManager::Instance().UpdateInfoPlayer(AccountManager::Instance().MyAccount);
}

void RealtimeLink::OnDisconnect() {
    SetState(ConnectType::None);
    TableManager& table = TableManager::Instance();
    if (table.Stage == TableStage::OutTable) {
        const auto& scene = SceneLoader::CurrentScene();
        if (scene && *scene == SceneConfig::LOBBY) {
            _controller.GotoHome();
        } else if (RealtimeRoomController* rooms = RealtimeRoomController::Instance();
                   rooms != nullptr && rooms->IsInGame) {
            rooms->LeaveRoom();
        }
    } else {
        // The stage changes before the table is told, so code run by OnLeaveTable already sees the
        // player as out.
        table.Stage = TableStage::OutTable;
        table.OnLeaveTable();
    }
    if (PopupQueue* queue = PopupQueue::Instance()) {
        queue->RemoveAll();
    }
}

engine::Routine RealtimeLink::Watchdog() {
    for (;;) {
        // Each pass draws a new random extra of up to one second, so the checks do not keep a
        // fixed beat.
        co_await engine::Wait::Seconds(KRVO_Controller::WATCHDOG_SECONDS +
                                       engine::Random::Range(0.0f, 1.0f));
        // Scene, popups and manager are looked up again after each wait, since they may have
        // changed or gone while the routine slept.
        const auto& scene = SceneLoader::CurrentScene();
        const PopupController* popups = engine::FindObjectOfType<PopupController>();
        const RealtimeManager* realtime = RealtimeManager::Instance();
        if (scene && *scene == SceneConfig::HOME && _controller.IsInitService() &&
            (popups == nullptr || !popups->HasActivePopup()) && _state == ConnectType::None &&
            (realtime == nullptr || !realtime->IsLogin())) {
            Reconnect();
        }
    }
}

void RealtimeLink::OnJoinedRoom(const RealtimeRoomController::RealtimeRoomInfo& info) {
    SharedMessages::HideAnyPopup();
    // The screen's dimming is the platform's; headless there is nothing to keep awake.
    if (info.gameType == "baucua") {
        _controller.GotoBauCuaInGame();
    }
}

void RealtimeLink::OnLeavedRoom() {
    AccountManager::Instance().UpdateMyAccount({}, {});
    SharedMessages::HideAnyPopup();
    Sound2D::StopAll();
    _controller.GotoHome();
}

// The loading popup stays up while the join is pending; OnJoinRoomError takes it down before
// showing its message.
void RealtimeLink::OnBeginJoinRoom() {
    LoadingPopup::ShowPopup(true);
}

void RealtimeLink::OnJoinRoomError() {
    LoadingPopup::HidePopup();
    MessagePopup::ShowPopup(SharedMessages::Text("MESSAGE_POPUP_TITLE_ERROR"),
                            SharedMessages::Text("MESSAGE_POPUP_CONTENT_UNKNOWN"));
}

}  // namespace krvo
