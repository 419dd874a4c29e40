// The app controller: comes with the first scene and lives for the whole run. It loads the
// persisted app settings, runs every login and the routing after it, keeps the realtime
// connection state with its reconnection watchdog, reacts to the app-wide events (tables,
// rooms, purchases, bans, level-ups, system messages), owns the routes between scenes with the
// mark that a scene change is in progress (while it is set the realtime client hands out no
// server message), and offers the messages many screens share.
// Its work is cut by role into the classes of shell/controller/, which it owns and forwards to;
// it keeps the state they share (the settings) and the subscriptions.
// Main thread only; Instance() is null before the first controller is created, and a later
// copy removes its whole object. The controller holds its subscriptions to the long-lived
// managers and services until it is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/AccountRecords.h"
#include "backend/GlobalChatService.h"
#include "backend/PackageData.h"
#include "backend/QxData.h"
#include "backend/SystemService.h"
#include "foundation/AppControl.h"
#include "foundation/AppData.h"
#include "foundation/ConnectType.h"
#include "foundation/LoginType.h"
#include "minigames/RealtimeRoomController.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "table/TableError.h"

namespace krvo {

class AppReactions;
class LoginFlow;
class RealtimeLink;
class SceneRoutes;
class SharedMessages;

class KRVO_Controller : public AppControl {
public:
    static constexpr std::string_view HOME_SCENE = AppControl::HOME_SCENE;

    // Tags handed to a login's error callback when the platform sign-in itself fails.
    static constexpr std::string_view LOGIN_ERROR_APPLE = "APPLE";
    static constexpr std::string_view LOGIN_ERROR_GOOGLE_PLAY = "GOOGLE_PLAY";
    static constexpr std::string_view LOGIN_ERROR_GAMECENTER = "GAMECENTER";
    static constexpr std::string_view LOGIN_ERROR_FACEBOOK = "FACEBOOK";
    static constexpr std::string_view LOGIN_FAIL = "LOGIN_FAIL";
    // Frame rates: normal, and in save-energy mode.
    static constexpr int32_t NORMAL_FPS = 60;
    static constexpr int32_t SAVE_FPS = 30;
    // Storage key of the app's persisted settings.
    static constexpr std::string_view APP_DATA = "Controller.AppData";
    // The realtime reconnection keeps a login this long; older ones log in again.
    static constexpr int64_t LOGIN_KEEP_MS = 24LL * 60 * 60 * 1000;
    // The watchdog waits this long plus a random part of up to one more second.
    static constexpr float WATCHDOG_SECONDS = 3.0f;

    using AppControl::ErrorCodeCallback;

    KRVO_Controller();
    ~KRVO_Controller() override;

    [[nodiscard]] static KRVO_Controller* Instance() { return _instance.Get(); }

    // The table variant of the lobby last entered; the home game menu reads and resets it.
    int32_t VariantHome = -1;

    engine::Event<> LoginRealtimeCompletedHandler;

    // The persisted settings; screens that change a field call SaveAppData.
    [[nodiscard]] krvo::AppData& AppData() override { return _appData; }
    [[nodiscard]] const krvo::AppData& AppData() const { return _appData; }
    void SaveAppData() override;
    void SetSaveEnergyMode(bool turnOn) override;
    void StartGame() override;
    // The engine log's listener; it keeps nothing.
    void OnLogMessageReceived(const std::string& condition, const std::string& stackTrace,
                              int32_t type);

    // Login and post-login routing.
    void Login() override;
    void TLoginSystem() override;
    void TLoginUserName(const std::string& email, const std::string& password,
                        std::function<void()> callback = {},
                        ErrorCodeCallback errorCallback = {}) override;
    void TLoginFacebook(ErrorCodeCallback errorCalback = {}) override;
    void TLink(const std::string& email, const std::string& password) override;
    void TLinkFacebook(ErrorCodeCallback errorCalback = {},
                       std::function<void()> callback = {}) override;
    void ProcessLogin_New(LoginType loginType);
    // errorData absent: the platform sign-in or the link failed without an error object.
    void ProcessLoginFail(const std::optional<QxData>& errorData);
    void ProcessAfterSetupNewPlayer() override;
    void ProcessAfterInitService();
    void Logout() override;
    void LogoutFacebook();
    void LogoutByDeletedAccount() override;

    // Realtime connection state and reconnection.
    [[nodiscard]] ConnectType SystemConnectType() const;
    void SetSystemConnectType(ConnectType connectType);
    [[nodiscard]] bool IsInitService() const override;
    [[nodiscard]] bool IsFullLoggedIn() const override;
    void Reconnect();
    void ErrorAndReconnect(const std::string& message);
    void ProcessAfterLoginRealtime();
    void RealtimeManager_LoginHandler(bool isLogin);
    void RealtimeManager_DisconnectHandler();
    // UTC milliseconds of the last completed web-service login; the earliest date before one.
    [[nodiscard]] int64_t LastLoginTime() const;

    // Shared messages.
    void ShowErrorMessage(const std::string& code) override;
    void ShowServiceErrorMessage(const std::string& key);
    void ShowMessageOffLine() override;
    void ShowFeatureNotAvailable();
    void ShowNotUseInGame() override;
    void ShowNotEnoughMoney();
    void ShowNotEnoughMoney(int64_t maxChip);
    void ShowNotEnoughGem();
    void ProcessErrorTable(int32_t tableId, int32_t type, int64_t maxChip);
    // position: an AdsController::Position value.
    void ShowBanner(int32_t position);
    void HideBanner();
    void ShowRewarded(std::function<void(bool)> callback) override;
    [[nodiscard]] bool DisableUnlock() const;

    // Event reactions.
    void TableManager_JoinTableHandler();
    void TableManager_LeaveTableHandler();
    void TableManager_JoinTableErrorHandler(const TableErrorMessage& message);
    void TableManager_JoinWaitingRoomHandler() {}
    void TableManager_LeaveWaitingRoomHandler() {}
    void TableManager_EnterSubscribeTableHandler();
    void ShopManager_BuyCompleteHandler(const std::vector<PackageData>* packages);
    void AccountManager_BanPlayerHandler(const BanDetail& detail);
    void AccountManager_OnVipUpdateHandler();
    void AccountManager_LevelUpHandler(int32_t level);
    void GlobalChatService_OnBanChatHandler(const GlobalChatService::BanChatData& data);
    void SystemService_OnReceiveCodeHandler(const SystemService::SystemMessage& message);
    void RealtimeRoomController_OnJoinedRoomHandler(
        const RealtimeRoomController::RealtimeRoomInfo& info);
    void RealtimeRoomController_OnLeavedRoomHandler(
        const RealtimeRoomController::RealtimeRoomInfo& info);
    void RealtimeRoomController_OnBeginJoinRoomHandler();
    void RealtimeRoomController_OnJoinRoomErrorHandler(int16_t code);

    // Scene routing: each route skips the scene that is current, otherwise sets the mark and
    // loads the scene at once.
    [[nodiscard]] bool IsLoaddingScene() const override;
    void BeginLoadScene();
    // Clears the scene-change mark; the root view of each scene calls it once it has started.
    void EndLoadScene() override;
    void GotoConfig() override;
    void GotoLogin();
    void GotoHome() override;
    void GotoLobby();
    void GotoAgency();
    void GotoSettup();
    void GotoBauCuaInGame();
    void GotoBauCuaHome();
    void GotoDailyWheel();
    void GotoLuckyTicket();
    void GotoVip();
    void GotoChat();
    void GotoLeaderboard();
    // Sets the tab the friend view opens with, also when "Friend" is current.
    void GotoFriend(int32_t indexTab) override;
    void GotoScene(std::string_view scene) override;
    [[nodiscard]] int32_t TakeVariantHome() override;
    void GotoStore();
    void GotoLevel();
    void GotoPolicy();
    void GotoMessage();
    // Sets the mark at once and reloads the table scene 0.5 s later, current or not.
    void GotoIngame();
    // Remembers the current scene and shows the language pause scene, without the mark.
    void ChangeLanguage(int32_t systemLanguage) override;
    void GoBackSceneAfterChangeLanguage() override;

protected:
    // The first controller wins; a later copy removes its whole object.
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static inline engine::Ref<KRVO_Controller> _instance;
    krvo::AppData _appData;
    // The roles; the realtime link is declared before the login flow, which holds it.
    std::unique_ptr<SharedMessages> _messages;
    std::unique_ptr<SceneRoutes> _routes;
    std::unique_ptr<RealtimeLink> _realtime;
    std::unique_ptr<LoginFlow> _login;
    std::unique_ptr<AppReactions> _reactions;
    // Declared last, so that the subscriptions end before the roles their handlers reach.
    engine::Subscriptions _subscriptions;
};

}  // namespace krvo
