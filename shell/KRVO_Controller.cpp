/*
 * The app's central object: it owns five roles, for messages, scene routes, the realtime link, the
 * login and reactions to events, and passes nearly every call on to one of them. On creation it
 * loads the stored settings, sets the language and opens the config scene; on the first frame it
 * sets the connection state and starts the link's watchdog. OnAddEvent ties the events of the
 * backend, the shop and the table to handlers that go straight to a role. Little state is kept
 * here besides the settings and the subscriptions, so a change in behaviour usually belongs in the
 * role.
 */
#include "shell/KRVO_Controller.h"

#include <utility>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "backend/WebserviceManager.h"
#include "economy/ShopService.h"
#include "foundation/KRVO_Model.h"
#include "foundation/LanguageManager.h"
#include "foundation/SceneConfig.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "shell/controller/AppReactions.h"
#include "shell/controller/LoginFlow.h"
#include "shell/controller/RealtimeLink.h"
#include "shell/controller/SceneRoutes.h"
#include "shell/controller/SharedMessages.h"
#include "table/RealtimeManager.h"
#include "table/TableManager.h"

namespace krvo {

// LoginFlow is given *_realtime, so the link has to exist first. Members are built in the order
// the class declares them, whatever this list says, so _realtime must stay declared before _login.
// The roles get a controller that is still being built: in their constructors they can keep the
// reference but should not call back through it.
KRVO_Controller::KRVO_Controller()
    : _messages(std::make_unique<SharedMessages>(*this)),
      _routes(std::make_unique<SceneRoutes>(*this)),
      _realtime(std::make_unique<RealtimeLink>(*this)),
      _login(std::make_unique<LoginFlow>(*this, *_realtime)),
      _reactions(std::make_unique<AppReactions>(*this)) {}

// Defined here, where the role headers are included, because unique_ptr needs the complete types
// to delete them.
KRVO_Controller::~KRVO_Controller() = default;

// ---- start-up ------------------------------------------------------------------------------

void KRVO_Controller::OnCreate() {
    BaseView::OnCreate();
    // The first controller stays for the whole run. A later copy destroys its own object and
    // returns before it can load settings or change the scene.
    if (_instance) {
        engine::Destroy(Object());
        return;
    }
    _instance = this;
    SetCurrent(this);
    Object().SetPersistent(true);
    _appData = StorageManager::LoadJson<krvo::AppData>(APP_DATA);
    // A one-time override: the card content becomes 1, and the flag is cleared and saved at once,
    // so a different choice made later is not overwritten at the next start.
    if (_appData.forceCardContent) {
        _appData.cardContent = 1;
        _appData.forceCardContent = false;
        SaveAppData();
    }
    // Anything stored other than Vietnamese, an unknown value included, becomes English. It is set
    // before the config scene is asked for, so that scene already has its language.
    LanguageManager::Instance().Setlanguage(_appData.language == LanguageManager::VIETNAMESE
                                                ? LanguageManager::VIETNAMESE
                                                : LanguageManager::ENGLISH);
    GotoConfig();
}

void KRVO_Controller::OnFirstFrame() {
    BaseView::OnFirstFrame();
    KRVO_Model::Instance().FixSetVersionOnAwake();
    // The state starts from None before the watchdog runs, so the watchdog does not begin with an
    // unset one.
    SetSystemConnectType(ConnectType::None);
    // Applies the stored choice to the frame rate; the setter writes the same value back to the
    // model.
    SetSaveEnergyMode(KRVO_Model::Instance().SaveEnergyMode());
    // The routine runs on this controller, which is kept across scenes, so a scene change does not
    // end it.
    StartRoutine(_realtime->Watchdog());
}

void KRVO_Controller::OnInit() {
    BaseView::OnInit();
    // The engine has no log listener to register with; OnLogMessageReceived keeps nothing
    // anyway.
}

void KRVO_Controller::OnLogMessageReceived(const std::string& /*condition*/,
                                           const std::string& /*stackTrace*/, int32_t /*type*/) {}

// Writes under the same key that OnCreate loads from; changes to _appData last beyond this run
// only once this is called.
void KRVO_Controller::SaveAppData() {
    StorageManager::SaveJson(_appData, APP_DATA);
}

// Both applies and stores the mode: the frame rate changes at once, and the model keeps the choice
// that OnFirstFrame reads back.
void KRVO_Controller::SetSaveEnergyMode(bool turnOn) {
    engine::Time::SetTargetFrameRate(turnOn ? SAVE_FPS : NORMAL_FPS);
    KRVO_Model::Instance().SetSaveEnergyMode(turnOn);
    engine::Log::Info(std::string("Save Energy Mode: ") + (turnOn ? "True" : "False"));
}

void KRVO_Controller::StartGame() {
    GotoLogin();
}

void KRVO_Controller::OnAddEvent() {
    BaseView::OnAddEvent();
    // A second round of subscriptions would run each handler twice for one event, for example
    // showing a refused join as two messages.
    if (!_subscriptions.Empty()) {
        return;  // subscribed once for the whole run
    }
    // The subscriptions end with the controller and its roles; an event that goes first takes
    // its own along.
    KRVO_Controller* controller = this;
    TableManager& table = TableManager::Instance();
    _subscriptions.Add(table.JoinTableHandler.Subscribe(
        [controller] { controller->TableManager_JoinTableHandler(); }));
    _subscriptions.Add(table.LeaveTableHandler.Subscribe(
        [controller] { controller->TableManager_LeaveTableHandler(); }));
    // The realtime manager's events are static, so no instance has to exist at this point, unlike
    // the registry and the room controller below.
    _subscriptions.Add(RealtimeManager::DisconnectHandler.Subscribe(
        [controller] { controller->RealtimeManager_DisconnectHandler(); }));
    _subscriptions.Add(RealtimeManager::LoginHandler.Subscribe(
        [controller](bool isLogin) { controller->RealtimeManager_LoginHandler(isLogin); }));
    // The registry must exist the first time this method runs. If it is null its events are
    // skipped, and the guard at the top keeps a later call from adding them.
    if (WebserviceManager* registry = WebserviceManager::Instance()) {
        // These three events go directly to the login role. The raw pointer holds because the
        // controller owns the role, and OnDestroy drops the subscriptions.
        LoginFlow* login = _login.get();
        _subscriptions.Add(registry->InitWebserviceCompleteHandler.Subscribe(
            [login] { login->AfterInitWebserviceComplete(); }));
        _subscriptions.Add(registry->InitWebserviceFailHandler.Subscribe(
            [login] { login->AfterInitWebserviceFail(); }));
        _subscriptions.Add(
            registry->InternetErrorHandler.Subscribe([login] { login->AfterInternetError(); }));
    }
    _subscriptions.Add(
        table.JoinTableErrorHandler.Subscribe([controller](const TableErrorMessage& message) {
            controller->TableManager_JoinTableErrorHandler(message);
        }));
    _subscriptions.Add(table.JoinWaitingRoomHandler.Subscribe(
        [controller] { controller->TableManager_JoinWaitingRoomHandler(); }));
    _subscriptions.Add(table.LeaveWaitingRoomHandler.Subscribe(
        [controller] { controller->TableManager_LeaveWaitingRoomHandler(); }));
    _subscriptions.Add(table.EnterSubscribeTableHandler.Subscribe(
        [controller] { controller->TableManager_EnterSubscribeTableHandler(); }));
    // The package list comes as a pointer and is handed on as it is, so the reaction is the place
    // that has to deal with null.
    _subscriptions.Add(ShopService::Instance().BuyCompleteHandler.Subscribe(
        [controller](const std::vector<PackageData>* packages) {
            controller->ShopManager_BuyCompleteHandler(packages);
        }));
    AccountManager& account = AccountManager::Instance();
    _subscriptions.Add(account.BanPlayerHandler.Subscribe([controller](const BanDetail& detail) {
        controller->AccountManager_BanPlayerHandler(detail);
    }));
    _subscriptions.Add(account.OnVipUpdateHandler.Subscribe(
        [controller] { controller->AccountManager_OnVipUpdateHandler(); }));
    _subscriptions.Add(account.LevelUpHandler.Subscribe(
        [controller](int32_t level) { controller->AccountManager_LevelUpHandler(level); }));
    _subscriptions.Add(GlobalChatService::Instance().OnBanChatHandler.Subscribe(
        [controller](const GlobalChatService::BanChatData& data) {
            controller->GlobalChatService_OnBanChatHandler(data);
        }));
    _subscriptions.Add(SystemService::Instance().OnReceiveCodeHandler.Subscribe(
        [controller](const SystemService::SystemMessage& message) {
            controller->SystemService_OnReceiveCodeHandler(message);
        }));
    // As with the registry, the room controller has to be there on the first call. Its four events
    // feed the realtime link, which thereby follows the room as well as the login.
    if (RealtimeRoomController* rooms = RealtimeRoomController::Instance()) {
        _subscriptions.Add(rooms->OnJoinedRoomHandler.Subscribe(
            [controller](const RealtimeRoomController::RealtimeRoomInfo& info) {
                controller->RealtimeRoomController_OnJoinedRoomHandler(info);
            }));
        _subscriptions.Add(rooms->OnLeavedRoomHandler.Subscribe(
            [controller](const RealtimeRoomController::RealtimeRoomInfo& info) {
                controller->RealtimeRoomController_OnLeavedRoomHandler(info);
            }));
        _subscriptions.Add(rooms->OnBeginJoinRoomHandler.Subscribe(
            [controller] { controller->RealtimeRoomController_OnBeginJoinRoomHandler(); }));
        _subscriptions.Add(rooms->OnJoinRoomErrorHandler.Subscribe([controller](int16_t code) {
            controller->RealtimeRoomController_OnJoinRoomErrorHandler(code);
        }));
    }
}

// The handlers hold raw pointers to this controller and its login role, so they must be gone
// before either is; an event raised later would otherwise call into a destroyed object.
void KRVO_Controller::OnDestroy() {
    BaseView::OnDestroy();
    // Only this controller's own: a copy that lost to the first one ends whatever it added.
    _subscriptions.Clear();
}

// Acts on the return to the app, not on the way out of it. The chat is left only once the web
// services are loaded, and with both arguments empty nobody is told how it went.
void KRVO_Controller::OnApplicationPause(bool paused) {
    if (!paused && IsInitService()) {
        GlobalChatService::Instance().Leave({}, {});
    }
}

// ---- login and post-login routing ---------------------------------------------------------

void KRVO_Controller::Login() {
    // The login calls in this section keep nothing in the controller: LoginFlow holds the state,
    // and callbacks are moved on to it.
    _login->Login();
}
void KRVO_Controller::TLoginSystem() {
    _login->TLoginSystem();
}
void KRVO_Controller::TLoginUserName(const std::string& email, const std::string& password,
                                     std::function<void()> callback,
                                     ErrorCodeCallback errorCallback) {
    _login->TLoginUserName(email, password, std::move(callback), std::move(errorCallback));
}
void KRVO_Controller::TLoginFacebook(ErrorCodeCallback errorCalback) {
    _login->TLoginFacebook(std::move(errorCalback));
}
void KRVO_Controller::TLink(const std::string& email, const std::string& password) {
    _login->TLink(email, password);
}
void KRVO_Controller::TLinkFacebook(ErrorCodeCallback errorCalback,
                                    std::function<void()> callback) {
    _login->TLinkFacebook(std::move(errorCalback), std::move(callback));
}
void KRVO_Controller::ProcessLogin_New(LoginType loginType) {
    _login->ProcessLogin_New(loginType);
}
void KRVO_Controller::ProcessLoginFail(const std::optional<QxData>& errorData) {
    _login->ProcessLoginFail(errorData);
}
void KRVO_Controller::ProcessAfterSetupNewPlayer() {
    _login->ProcessAfterSetupNewPlayer();
}
void KRVO_Controller::ProcessAfterInitService() {
    _login->ProcessAfterInitService();
}
void KRVO_Controller::Logout() {
    _login->Logout();
}
void KRVO_Controller::LogoutFacebook() {
    _login->LogoutFacebook();
}
void KRVO_Controller::LogoutByDeletedAccount() {
    _login->LogoutByDeletedAccount();
}
int64_t KRVO_Controller::LastLoginTime() const {
    // Asked from the login role each time, so there is no second copy here that could fall behind.
    return _login->LastLoginTime();
}

// ---- realtime connection state and reconnection --------------------------------------------

ConnectType KRVO_Controller::SystemConnectType() const {
    // The link holds the one connection state. The headless player polls it through here to learn
    // that home has been reached with the realtime login.
    return _realtime->State();
}
void KRVO_Controller::SetSystemConnectType(ConnectType connectType) {
    _realtime->SetState(connectType);
}
// Concerns the web services only and reads a static, so it can be asked with no registry instance.
// It can be true while the realtime login is still missing.
bool KRVO_Controller::IsInitService() const {
    return WebserviceManager::IsInitServiceLoaded();
}
// Concerns the realtime link, not the web services; code that needs both has to ask for both.
bool KRVO_Controller::IsFullLoggedIn() const {
    return _realtime->IsLoggedIn();
}
void KRVO_Controller::Reconnect() {
    _realtime->Reconnect();
}
// Sets the state to None and does no more: the message is not used, and Reconnect is not called
// from here.
void KRVO_Controller::ErrorAndReconnect(const std::string& /*message*/) {
    _realtime->SetState(ConnectType::None);
}
void KRVO_Controller::ProcessAfterLoginRealtime() {
    _realtime->AfterLoginRealtime();
}
void KRVO_Controller::RealtimeManager_LoginHandler(bool isLogin) {
    _realtime->OnLogin(isLogin);
}
void KRVO_Controller::RealtimeManager_DisconnectHandler() {
    _realtime->OnDisconnect();
}

// ---- shared messages -----------------------------------------------------------------------

void KRVO_Controller::ShowErrorMessage(const std::string& code) {
    _messages->ShowErrorMessage(code);
}
void KRVO_Controller::ShowServiceErrorMessage(const std::string& key) {
    _messages->ShowServiceErrorMessage(key);
}
void KRVO_Controller::ShowMessageOffLine() {
    _messages->ShowMessageOffLine();
}
void KRVO_Controller::ShowFeatureNotAvailable() {
    _messages->ShowFeatureNotAvailable();
}
void KRVO_Controller::ShowNotUseInGame() {
    _messages->ShowNotUseInGame();
}
void KRVO_Controller::ShowNotEnoughMoney() {
    _messages->ShowNotEnoughMoney();
}
// Differs from the overload above in passing on a chip limit.
void KRVO_Controller::ShowNotEnoughMoney(int64_t maxChip) {
    _messages->ShowNotEnoughMoney(maxChip);
}
void KRVO_Controller::ShowNotEnoughGem() {
    _messages->ShowNotEnoughGem();
}
void KRVO_Controller::ProcessErrorTable(int32_t tableId, int32_t type, int64_t maxChip) {
    _messages->ProcessErrorTable(tableId, type, maxChip);
}
void KRVO_Controller::ShowBanner(int32_t position) {
    _messages->ShowBanner(position);
}
void KRVO_Controller::HideBanner() {
    _messages->HideBanner();
}
void KRVO_Controller::ShowRewarded(std::function<void(bool)> callback) {
    _messages->ShowRewarded(std::move(callback));
}
// True only when the app config is loaded and its unlockVersion equals this app's own version. A
// missing config gives false, and so does any other version, older or newer.
bool KRVO_Controller::DisableUnlock() const {
    const auto& app = ConfigManager::Instance().App();
    return app && app->unlockVersion == KRVO_Model::Instance().Version();
}

// ---- event reactions -----------------------------------------------------------------------

void KRVO_Controller::TableManager_JoinTableHandler() {
    // Having joined a table leads straight to the table scene; the reactions role has no part in
    // it, though leaving a table does go through it.
    _routes->GotoIngame();
}
void KRVO_Controller::TableManager_LeaveTableHandler() {
    _reactions->OnLeaveTable();
}
void KRVO_Controller::TableManager_JoinTableErrorHandler(const TableErrorMessage& message) {
    // A full table can be offered for watching only when the refusal names it.
    const bool unnamedFull =
        message.ErrorType == static_cast<int32_t>(TableError::TableFull) && !message.HasTableId;
    // Only the error type is swapped; the table id and chip limit go through unchanged. A full
    // table with its id stays TableFull, one without becomes None, and other errors keep their
    // type whether or not they name a table.
    _messages->ProcessErrorTable(
        message.TableId, unnamedFull ? static_cast<int32_t>(TableError::None) : message.ErrorType,
        message.MaxChip);
}
void KRVO_Controller::TableManager_EnterSubscribeTableHandler() {
    _reactions->OnEnterSubscribeTable();
}
void KRVO_Controller::ShopManager_BuyCompleteHandler(const std::vector<PackageData>* packages) {
    _reactions->OnBuyComplete(packages);
}
void KRVO_Controller::AccountManager_BanPlayerHandler(const BanDetail& detail) {
    _reactions->OnBanPlayer(detail);
}
void KRVO_Controller::AccountManager_OnVipUpdateHandler() {
    _reactions->OnVipUpdate();
}
// The new level is not passed on, so the reaction has to get it elsewhere if it needs it.
void KRVO_Controller::AccountManager_LevelUpHandler(int32_t /*level*/) {
    _reactions->OnLevelUp();
}
void KRVO_Controller::GlobalChatService_OnBanChatHandler(
    const GlobalChatService::BanChatData& data) {
    _reactions->OnBanChat(data);
}
void KRVO_Controller::SystemService_OnReceiveCodeHandler(
    const SystemService::SystemMessage& message) {
    _reactions->OnSystemMessage(message);
}
void KRVO_Controller::RealtimeRoomController_OnJoinedRoomHandler(
    const RealtimeRoomController::RealtimeRoomInfo& info) {
    _realtime->OnJoinedRoom(info);
}
// The link is told that a room was left but not which one, unlike on joining, where it gets the
// room's details.
void KRVO_Controller::RealtimeRoomController_OnLeavedRoomHandler(
    const RealtimeRoomController::RealtimeRoomInfo& /*info*/) {
    _realtime->OnLeavedRoom();
}
void KRVO_Controller::RealtimeRoomController_OnBeginJoinRoomHandler() {
    _realtime->OnBeginJoinRoom();
}
// The code is dropped here, so the link treats all join errors alike.
void KRVO_Controller::RealtimeRoomController_OnJoinRoomErrorHandler(int16_t /*code*/) {
    _realtime->OnJoinRoomError();
}

// ---- scene routing -------------------------------------------------------------------------

bool KRVO_Controller::IsLoaddingScene() const {
    // The routes role holds the loading state; BeginLoadScene and EndLoadScene below reach the
    // same role.
    return _routes->IsLoadingScene();
}
void KRVO_Controller::BeginLoadScene() {
    _routes->BeginLoadScene();
}
void KRVO_Controller::EndLoadScene() {
    _routes->EndLoadScene();
}
// The first scene of the run, asked for by OnCreate.
void KRVO_Controller::GotoConfig() {
    _routes->Goto(SceneConfig::CONFIG);
}
// Also where StartGame leads.
void KRVO_Controller::GotoLogin() {
    _routes->Goto(SceneConfig::LOGIN);
}
void KRVO_Controller::GotoHome() {
    _routes->Goto(SceneConfig::HOME);
}
void KRVO_Controller::GotoLobby() {
    _routes->Goto(SceneConfig::LOBBY);
}
void KRVO_Controller::GotoAgency() {
    _routes->Goto(SceneConfig::AGENCY);
}
// Opens the set-up scene, where a new player's name and card style steps are shown.
void KRVO_Controller::GotoSettup() {
    _routes->Goto(SceneConfig::SETUP);
}
void KRVO_Controller::GotoBauCuaInGame() {
    _routes->Goto(SceneConfig::BAU_CUA_INGAME);
}
void KRVO_Controller::GotoBauCuaHome() {
    _routes->Goto(SceneConfig::BAU_CUA_HOME);
}
void KRVO_Controller::GotoDailyWheel() {
    _routes->Goto(SceneConfig::DAILY_WHEEL);
}
void KRVO_Controller::GotoLuckyTicket() {
    _routes->Goto(SceneConfig::LUCKY_TICKET);
}
void KRVO_Controller::GotoVip() {
    _routes->Goto(SceneConfig::VIP);
}
void KRVO_Controller::GotoChat() {
    _routes->Goto(SceneConfig::CHAT);
}
void KRVO_Controller::GotoLeaderboard() {
    _routes->Goto(SceneConfig::LEADERBOARD);
}
// Has a route of its own because a tab index goes along with the scene.
void KRVO_Controller::GotoFriend(int32_t indexTab) {
    _routes->GotoFriend(indexTab);
}
// The general form for a scene known by its name; most of the named methods around it are this
// call with a fixed scene.
void KRVO_Controller::GotoScene(std::string_view scene) {
    _routes->Goto(scene);
}
// Reads the value and resets it to -1 in one step, so a choice is used once: with VariantHome at 3
// the first call gives 3 and the next gives -1, which stands for no choice.
int32_t KRVO_Controller::TakeVariantHome() {
    return std::exchange(VariantHome, -1);
}
// The store is the BORDER_SHOP scene; the names differ, so search for both when changing it.
void KRVO_Controller::GotoStore() {
    _routes->Goto(SceneConfig::BORDER_SHOP);
}
void KRVO_Controller::GotoLevel() {
    _routes->Goto(SceneConfig::LEVEL);
}
void KRVO_Controller::GotoPolicy() {
    _routes->Goto(SceneConfig::POLICY);
}
void KRVO_Controller::GotoMessage() {
    _routes->Goto(SceneConfig::MESSAGE);
}
// Uses the routes' own method instead of a plain Goto, the same one a joined table triggers, so
// both ways in behave alike.
void KRVO_Controller::GotoIngame() {
    _routes->GotoIngame();
}
void KRVO_Controller::ChangeLanguage(int32_t systemLanguage) {
    _routes->ChangeLanguage(systemLanguage);
}
// Takes no scene, so the caller relies on the routes role to settle where to return.
void KRVO_Controller::GoBackSceneAfterChangeLanguage() {
    _routes->GoBackSceneAfterChangeLanguage();
}

}  // namespace krvo
