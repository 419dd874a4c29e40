#include "shell/KRVO_Controller.h"

#include <exception>
#include <utility>

#include "backend/AccountManager.h"
#include "backend/AuthenticationManager.h"
#include "backend/BonusManager.h"
#include "backend/ConfigManager.h"
#include "backend/Qorvex.h"
#include "backend/QorvexRecord.h"
#include "backend/WebserviceManager.h"
#include "economy/AdsController.h"
#include "economy/BuyCompletePopup.h"
#include "economy/FacebookHelper.h"
#include "economy/ShopPopup.h"
#include "economy/ShopService.h"
#include "economy/SignInWithAppleHelper.h"
#include "economy/VipPopup.h"
#include "foundation/ChipHelper.h"
#include "foundation/DateTimeHelper.h"
#include "foundation/EngineUtils.h"
#include "foundation/KRVO_Model.h"
#include "foundation/LanguageManager.h"
#include "foundation/SceneConfig.h"
#include "foundation/SceneLoader.h"
#include "foundation/Sound2D.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "screens/BanPopup.h"
#include "screens/Extension.h"
#include "screens/FriendView.h"
#include "screens/InboxService.h"
#include "screens/LevelUpPopup.h"
#include "screens/MessageTempleDeleteAccountPopup.h"
#include "screens/NewDailyBonusPopup.h"
#include "table/RealtimeAccountManager.h"
#include "table/RealtimeManager.h"
#include "table/TableManager.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/MessagePopup.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupQueue.h"

namespace krvo {

namespace {

constexpr int64_t DAY_MS = 24LL * 60 * 60 * 1000;
constexpr float LOGOUT_DELAY = 3.0f;
constexpr float DELETED_ACCOUNT_MESSAGE_DELAY = 3.5f;
constexpr float REALTIME_CONNECT_DELAY = 1.0f;
constexpr float INGAME_DELAY = 0.5f;
constexpr float VIP_POPUP_DELAY = 3.0f;

std::string Text(std::string_view key) {
    return LanguageManager::Get(key);
}

void HideAnyPopup() {
    if (PopupController* popups = PopupController::Instance()) {
        popups->HideAnyPopup();
    }
}

}  // namespace

// ---- start-up ------------------------------------------------------------------------------

void KRVO_Controller::OnCreate() {
    BaseView::OnCreate();
    if (_instance) {
        engine::Destroy(Object());
        return;
    }
    _instance = this;
    SetCurrent(this);
    _isOwner = true;
    Object().SetPersistent(true);
    _appData = StorageManager::LoadJson<krvo::AppData>(APP_DATA);
    if (_appData.forceCardContent) {
        _appData.cardContent = 1;
        _appData.forceCardContent = false;
        SaveAppData();
    }
    LanguageManager::Instance().Setlanguage(_appData.language == LanguageManager::VIETNAMESE
                                                ? LanguageManager::VIETNAMESE
                                                : LanguageManager::ENGLISH);
    GotoConfig();
}

void KRVO_Controller::OnFirstFrame() {
    BaseView::OnFirstFrame();
    KRVO_Model::Instance().FixSetVersionOnAwake();
    SetSystemConnectType(ConnectType::None);
    SetSaveEnergyMode(KRVO_Model::Instance().SaveEnergyMode());
    StartRoutine(IE_CheckReconnectServer());
}

void KRVO_Controller::OnInit() {
    BaseView::OnInit();
    // The engine has no log listener to register with; OnLogMessageReceived keeps nothing
    // anyway.
}

void KRVO_Controller::OnLogMessageReceived(const std::string& /*condition*/,
                                           const std::string& /*stackTrace*/, int32_t /*type*/) {}

void KRVO_Controller::SaveAppData() {
    StorageManager::SaveJson(_appData, APP_DATA);
}

void KRVO_Controller::SetSaveEnergyMode(bool turnOn) {
    engine::Time::SetTargetFrameRate(turnOn ? SAVE_FPS : NORMAL_FPS);
    KRVO_Model::Instance().SetSaveEnergyMode(turnOn);
    engine::Log::Info(std::string("Save Energy Mode: ") + (turnOn ? "True" : "False"));
}

void KRVO_Controller::StartGame() {
    GotoLogin();
}

template <class... A, class F>
void KRVO_Controller::Listen(engine::Event<A...>& event, F handler,
                             engine::Ref<engine::Component> owner) {
    engine::Ref<KRVO_Controller> self(this);
    engine::Subscription id = event.Add([self, handler](A... args) {
        if (KRVO_Controller* controller = self.Get()) {
            (controller->*handler)(args...);
        }
    });
    const bool owned = static_cast<bool>(owner);
    _unsubscribes.push_back([&event, id, owner, owned] {
        if (!owned || owner) {
            event.Remove(id);
        }
    });
}

void KRVO_Controller::OnAddEvent() {
    BaseView::OnAddEvent();
    if (!_unsubscribes.empty()) {
        return;  // subscribed once for the whole run
    }
    TableManager& table = TableManager::Instance();
    Listen(table.JoinTableHandler, &KRVO_Controller::TableManager_JoinTableHandler);
    Listen(table.LeaveTableHandler, &KRVO_Controller::TableManager_LeaveTableHandler);
    Listen(RealtimeManager::DisconnectHandler, &KRVO_Controller::RealtimeManager_DisconnectHandler);
    Listen(RealtimeManager::LoginHandler, &KRVO_Controller::RealtimeManager_LoginHandler);
    if (WebserviceManager* registry = WebserviceManager::Instance()) {
        engine::Ref<engine::Component> owner(registry);
        Listen(registry->InitWebserviceCompleteHandler,
               &KRVO_Controller::AfterInitWebserviceComplete, owner);
        Listen(registry->InitWebserviceFailHandler, &KRVO_Controller::AfterInitWebserviceFail,
               owner);
        Listen(registry->InternetErrorHandler, &KRVO_Controller::AfterInternetError, owner);
    }
    Listen(table.JoinTableErrorHandler, &KRVO_Controller::TableManager_JoinTableErrorHandler);
    Listen(table.JoinWaitingRoomHandler, &KRVO_Controller::TableManager_JoinWaitingRoomHandler);
    Listen(table.LeaveWaitingRoomHandler, &KRVO_Controller::TableManager_LeaveWaitingRoomHandler);
    Listen(table.EnterSubscribeTableHandler,
           &KRVO_Controller::TableManager_EnterSubscribeTableHandler);
    Listen(ShopService::Instance().BuyCompleteHandler,
           &KRVO_Controller::ShopManager_BuyCompleteHandler);
    AccountManager& account = AccountManager::Instance();
    Listen(account.BanPlayerHandler, &KRVO_Controller::AccountManager_BanPlayerHandler);
    Listen(account.OnVipUpdateHandler, &KRVO_Controller::AccountManager_OnVipUpdateHandler);
    Listen(account.LevelUpHandler, &KRVO_Controller::AccountManager_LevelUpHandler);
    Listen(GlobalChatService::Instance().OnBanChatHandler,
           &KRVO_Controller::GlobalChatService_OnBanChatHandler);
    Listen(SystemService::Instance().OnReceiveCodeHandler,
           &KRVO_Controller::SystemService_OnReceiveCodeHandler);
    if (RealtimeRoomController* rooms = RealtimeRoomController::Instance()) {
        engine::Ref<engine::Component> owner(rooms);
        Listen(rooms->OnJoinedRoomHandler,
               &KRVO_Controller::RealtimeRoomController_OnJoinedRoomHandler, owner);
        Listen(rooms->OnLeavedRoomHandler,
               &KRVO_Controller::RealtimeRoomController_OnLeavedRoomHandler, owner);
        Listen(rooms->OnBeginJoinRoomHandler,
               &KRVO_Controller::RealtimeRoomController_OnBeginJoinRoomHandler, owner);
        Listen(rooms->OnJoinRoomErrorHandler,
               &KRVO_Controller::RealtimeRoomController_OnJoinRoomErrorHandler, owner);
    }
}

void KRVO_Controller::OnDestroy() {
    BaseView::OnDestroy();
    if (!_isOwner) {
        return;
    }
    for (auto& unsubscribe : _unsubscribes) {
        unsubscribe();
    }
    _unsubscribes.clear();
}

void KRVO_Controller::OnApplicationPause(bool paused) {
    if (!paused && IsInitService()) {
        GlobalChatService::Instance().Leave({}, {});
    }
}

// ---- login and post-login routing ---------------------------------------------------------

void KRVO_Controller::Login() {
    switch (static_cast<LoginType>(KRVO_Model::Instance().LoginType())) {
        case LoginType::TLoginDevice:
            TLoginSystem();
            break;
        case LoginType::TUserName:
            TLoginUserName(_appData.userData.username, _appData.userData.password);
            break;
        case LoginType::TLoginFacebook: {
            const auto& app = ConfigManager::Instance().App();
            if (app && app->allowFacebookLogin) {
                TLoginFacebook();
            }
            break;
        }
        default:
            break;  // the login view waits for the player
    }
}

void KRVO_Controller::TLoginSystem() {
    LoadingPopup::ShowPopup(true);
    engine::Ref<KRVO_Controller> self(this);
    AuthenticationManager::Instance().TLoginDeviceId(
        [self] {
            if (self) {
                self->ProcessLogin_New(LoginType::TLoginDevice);
            }
        },
        [self](const QxData& error) {
            if (self) {
                self->ProcessLoginFail(error);
            }
        });
}

void KRVO_Controller::TLoginUserName(const std::string& email, const std::string& password,
                                     std::function<void()> callback,
                                     ErrorCodeCallback errorCallback) {
    LoadingPopup::ShowPopup(true);
    engine::Ref<KRVO_Controller> self(this);
    AuthenticationManager::Instance().TLoginUserName(
        email, password,
        [self, email, password, callback] {
            if (callback) {
                callback();
            }
            if (!self) {
                return;
            }
            self->_appData.userData.username = email;
            self->_appData.userData.password = password;
            self->SaveAppData();
            self->ProcessLogin_New(LoginType::TUserName);
        },
        [self, errorCallback](const QxData& error) {
            if (errorCallback) {
                errorCallback(error.IsNothing() ? std::string()
                                                : error.GetString("code").value_or(""));
            }
            if (self) {
                self->ProcessLoginFail(error);
            }
        });
}

void KRVO_Controller::TLoginFacebook(ErrorCodeCallback errorCalback) {
    LoginFacebookWith(false, std::move(errorCalback));
}

void KRVO_Controller::TLinkFacebook(ErrorCodeCallback errorCalback) {
    HideAnyPopup();
    LoginFacebookWith(true, std::move(errorCalback));
}

void KRVO_Controller::LoginFacebookWith(bool link, ErrorCodeCallback errorCalback) {
    LoadingPopup::ShowPopup(true);
    FacebookHelper& facebook = FacebookHelper::Instance();
    if (facebook.IsLoggedIn()) {
        SendFacebookToken(link, facebook.Token().value_or(""));
        return;
    }
    std::vector<std::string> permissions;
    if (const auto& app = ConfigManager::Instance().App()) {
        permissions = app->facebookPermissions;
    }
    engine::Ref<KRVO_Controller> self(this);
    facebook.Login(permissions, [self, link, errorCalback](std::optional<std::string> token) {
        if (!self) {
            return;
        }
        if (!token || token->empty()) {
            LoadingPopup::HidePopup();
            MessagePopup::ShowPopup(
                Text("MESSAGE_POPUP_TITLE_ERROR"),
                Text("MESSAGE_POPUP_CONTENT_LOGIN_FACEBOOK_FAIL"),
                [errorCalback] {
                    if (errorCalback) {
                        errorCalback(std::string(LOGIN_ERROR_FACEBOOK));
                    }
                },
                0);
            return;
        }
        self->SendFacebookToken(link, *token);
    });
}

void KRVO_Controller::SendFacebookToken(bool link, const std::string& token) {
    engine::Ref<KRVO_Controller> self(this);
    auto success = [self] {
        if (self) {
            self->ProcessLogin_New(LoginType::TLoginFacebook);
        }
    };
    auto failure = [self](const QxData&) {
        if (self) {
            self->ProcessLoginFail(std::nullopt);
        }
    };
    if (link) {
        AuthenticationManager::Instance().TLinkFacebook(token, success, failure);
    } else {
        AuthenticationManager::Instance().TLoginFacebook(token, success, failure);
    }
}

void KRVO_Controller::TLink(const std::string& email, const std::string& password) {
    HideAnyPopup();
    TLoginUserName(email, password);
}

void KRVO_Controller::ProcessLogin_New(LoginType loginType) {
    SetSystemConnectType(ConnectType::Connecting);
    KRVO_Model::Instance().SetLoginType(static_cast<int32_t>(loginType));
    ShopService::Instance().AddEventIAP();
    if (WebserviceManager* registry = WebserviceManager::Instance()) {
        registry->InitRequiteService();
    }
}

void KRVO_Controller::AfterInitWebserviceComplete() {
    LoadingPopup::HidePopup();
    const Account& account = AccountManager::Instance().MyAccount;
    if (account.isAgency) {
        GotoAgency();
        return;
    }
    const std::string name = engine::text::Trim(account.name);
    if (account.newPlayer || engine::text::CodePointCount(name) < 3 ||
        name.find("#guest") != std::string::npos) {
        GotoSettup();
        return;
    }
    ProcessAfterSetupNewPlayer();
}

void KRVO_Controller::AfterInitWebserviceFail() {
    LoadingPopup::HidePopup();
    engine::Ref<KRVO_Controller> self(this);
    MessagePopup::ShowPopup(
        Text("MESSAGE_POPUP_TITLE_ERROR"), Text("MESSAGE_POPUP_CONTENT_INIT_SERVICE_FAIL"), [self] {
            // In memory only: the stored login type stays for the next run.
            KRVO_Model::Instance().SetLoginTypeInMemory(static_cast<int32_t>(LoginType::None));
            if (self) {
                self->GotoConfig();
            }
        });
}

void KRVO_Controller::AfterInternetError() {
    engine::Ref<KRVO_Controller> self(this);
    MessagePopup::ShowPopup(Text("MESSAGE_POPUP_TITLE_ERROR"),
                            Text("MESSAGE_POPUP_CONTENT_INTERNET_ERROR"), [self] {
                                if (self) {
                                    self->GotoConfig();
                                }
                            });
}

void KRVO_Controller::ProcessAfterSetupNewPlayer() {
    GotoHome();
    InitServiceCompleteHandler.Raise();
    ProcessAfterInitService();
    SetSystemConnectType(ConnectType::Connecting);
    EngineUtils::RunDelay(
        *this,
        [] {
            if (RealtimeManager* realtime = RealtimeManager::Instance()) {
                realtime->CreateNewConnect();
            }
        },
        REALTIME_CONNECT_DELAY);
}

void KRVO_Controller::ProcessAfterInitService() {
    LoadingPopup::HidePopup();
    _lastLoginTime = engine::Clock::NowUtcMs();
    InboxService::Instance().GetInboxAll({}, {});
    BonusManager::Instance().GetDailyBonus(
        [](const BonusManager::DailyBonus&) {
            if (!BonusManager::Instance().HasDailyBonus()) {
                return;
            }
            if (PopupQueue* queue = PopupQueue::Instance()) {
                queue->AddPopup(NewDailyBonusPopup::NAME);
            }
        },
        {});
}

void KRVO_Controller::ProcessLoginFail(const std::optional<QxData>& errorData) {
    LoadingPopup::HidePopup();
    if (!errorData || errorData->IsNothing()) {
        engine::Ref<KRVO_Controller> self(this);
        MessagePopup::ShowPopup(
            Text("MESSAGE_POPUP_TITLE_ERROR"), Text("MESSAGE_POPUP_CONTENT_LOGIN_ERROR"),
            [self] {
                if (self) {
                    self->GotoConfig();
                }
            },
            0);
        return;
    }
    const std::string code = errorData->GetString("code").value_or("");
    if (code == AuthenticationManager::USER_BANNED) {
        try {
            const auto detail = ReadRecord<BanDetail>(errorData->Node());
            BanPopup::ShowPopup(detail.id, detail.remainTime);
            return;
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Login: the ban cannot be read: ") + error.what());
        }
    } else if (code == AuthenticationManager::USER_NOT_EXIST) {
        MessagePopup::ShowPopup(Text("MESSAGE_POPUP_TITLE_ERROR"), Text("login_user_not_exist"));
        return;
    } else if (code == AuthenticationManager::WRONG_PASSWORD) {
        MessagePopup::ShowPopup(Text("MESSAGE_POPUP_TITLE_ERROR"),
                                Text("login_user_wrong_password"));
        return;
    } else if (code == "authenticate_error_player_removed") {
        MessagePopup::ShowPopup(Text("message_error_title"),
                                Text("message_error_authenticate_player_removed"));
        return;
    } else if (code == "authenticate_error_player_temple_removed") {
        // The restore popup counts a remaining time down; without one the error is shown
        // like any other code.
        try {
            if (errorData->ContainsKey("remainRestoreExpireTime")) {
                MessageTempleDeleteAccountPopup::ShowPopup(
                    errorData->GetString("targetId").value_or(""),
                    errorData->GetString("restoreCode").value_or(""),
                    errorData->GetLong("remainRestoreExpireTime"));
                return;
            }
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Login: the restore data cannot be read: ") +
                               error.what());
        }
    }
    MessagePopup::ShowPopup(Text("message_error_title"), Text(code));
}

void KRVO_Controller::Logout() {
    _systemConnectType = ConnectType::None;  // not raised: widgets are rebuilt with the scene
    LogoutFacebook();
    KRVO_Model& model = KRVO_Model::Instance();
    if (static_cast<LoginType>(model.LoginType()) == LoginType::SignInWithApple) {
        SignInWithAppleHelper::Instance().Clear();
    }
    model.SetLoginType(static_cast<int32_t>(LoginType::None));
    // An explicit logout forgets the remembered password.
    if (!_appData.userData.password.empty()) {
        _appData.userData.password.clear();
        SaveAppData();
    }
    if (WebserviceManager* registry = WebserviceManager::Instance()) {
        registry->ResetData();
    }
    HideAnyPopup();
    LoadingPopup::ShowPopup(true);
    Qorvex::Reset();
    // The next player must not inherit this one's realtime session or its queued messages.
    if (RealtimeManager* realtime = RealtimeManager::Instance()) {
        if (platform::RealtimeClient* client = realtime->Client()) {
            client->Disconnect();
        }
    }
    EngineUtils::RunDelay(
        *this,
        [this] {
            LoadingPopup::HidePopup();
            GotoLogin();
        },
        LOGOUT_DELAY);
}

void KRVO_Controller::LogoutFacebook() {
    const auto type = static_cast<LoginType>(KRVO_Model::Instance().LoginType());
    if (type == LoginType::LoginFacebook || type == LoginType::TLoginFacebook) {
        FacebookHelper::Instance().LogOut();
    }
}

void KRVO_Controller::LogoutByDeletedAccount() {
    Logout();
    EngineUtils::RunDelay(
        *this,
        [] {
            MessagePopup::ShowPopup(Text("message_title"),
                                    Text("message_deleted_account_completed"), {}, 0.3f);
        },
        DELETED_ACCOUNT_MESSAGE_DELAY);
}

// ---- realtime connection state and reconnection --------------------------------------------

void KRVO_Controller::SetSystemConnectType(ConnectType connectType) {
    // Headless, the log is where the player sees the connection state.
    if (connectType != _systemConnectType) {
        engine::Log::Info("Connection: " + std::string(ToString(connectType)));
    }
    _systemConnectType = connectType;
    OnConnect(connectType);
}

void KRVO_Controller::OnConnect(ConnectType connectType) {
    if (ConnectHandler.HasSubscribers()) {
        ConnectHandler.Raise(connectType);
    }
}

bool KRVO_Controller::IsInitService() const {
    return WebserviceManager::IsInitServiceLoaded();
}

bool KRVO_Controller::IsFullLoggedIn() const {
    const RealtimeManager* realtime = RealtimeManager::Instance();
    return realtime != nullptr && realtime->IsLogin() && IsInitService();
}

void KRVO_Controller::Reconnect() {
    // A clock set back before the last login counts as recent.
    if (engine::Clock::NowUtcMs() - _lastLoginTime <= LOGIN_KEEP_MS) {
        SetSystemConnectType(ConnectType::Connecting);
        if (RealtimeManager* realtime = RealtimeManager::Instance()) {
            realtime->CreateNewConnect();
        }
        return;
    }
    GotoLogin();
}

void KRVO_Controller::ErrorAndReconnect(const std::string& /*message*/) {
    SetSystemConnectType(ConnectType::None);
}

void KRVO_Controller::RealtimeManager_LoginHandler(bool isLogin) {
    if (isLogin) {
        ProcessAfterLoginRealtime();
        return;
    }
    SetSystemConnectType(ConnectType::None);
}

void KRVO_Controller::ProcessAfterLoginRealtime() {
    TableManager& table = TableManager::Instance();
    if (table.Stage == TableStage::InTable) {
        GotoHome();
    } else {
        table.Send(19);
    }
    SetSystemConnectType(ConnectType::Connected);
    LoginRealtimeCompletedHandler.Raise();
    RealtimeAccountManager::Instance().UpdateInfoPlayer(AccountManager::Instance().MyAccount);
}

void KRVO_Controller::RealtimeManager_DisconnectHandler() {
    SetSystemConnectType(ConnectType::None);
    TableManager& table = TableManager::Instance();
    if (table.Stage == TableStage::OutTable) {
        const auto& scene = SceneLoader::CurrentScene();
        if (scene && *scene == SceneConfig::LOBBY) {
            GotoHome();
        } else if (RealtimeRoomController* rooms = RealtimeRoomController::Instance();
                   rooms != nullptr && rooms->IsInGame) {
            rooms->LeaveRoom();
        }
    } else {
        table.Stage = TableStage::OutTable;
        table.OnLeaveTable();
    }
    if (PopupQueue* queue = PopupQueue::Instance()) {
        queue->RemoveAll();
    }
}

engine::Routine KRVO_Controller::IE_CheckReconnectServer() {
    for (;;) {
        co_await engine::Wait::Seconds(WATCHDOG_SECONDS + engine::Random::Range(0.0f, 1.0f));
        const auto& scene = SceneLoader::CurrentScene();
        const PopupController* popups = engine::FindObjectOfType<PopupController>();
        const RealtimeManager* realtime = RealtimeManager::Instance();
        if (scene && *scene == SceneConfig::HOME && IsInitService() &&
            (popups == nullptr || !popups->HasActivePopup()) &&
            _systemConnectType == ConnectType::None &&
            (realtime == nullptr || !realtime->IsLogin())) {
            Reconnect();
        }
    }
}

// ---- shared messages -----------------------------------------------------------------------

void KRVO_Controller::ShowErrorMessage(const std::string& code) {
    Extension::Message(Text("MESSAGE_POPUP_TITLE_ERROR"), Text("message_error_" + code), {}, 0);
}

void KRVO_Controller::ShowServiceErrorMessage(const std::string& key) {
    Extension::Message(Text("MESSAGE_POPUP_TITLE_ERROR"), Text(key), {}, 0);
}

void KRVO_Controller::ShowMessageOffLine() {
    Extension::Message(Text("MESSAGE_POPUP_TITLE_ERROR"), Text("MESSAGE_POPUP_CONTENT_OFFLINE"), {},
                       0);
}

void KRVO_Controller::ShowFeatureNotAvailable() {
    Extension::Message(Text("MESSAGE_POPUP_TITLE_ERROR"),
                       Text("MESSAGE_POPUP_CONTENT_FEATURE_DEVELOP"), {}, 0);
}

void KRVO_Controller::ShowNotUseInGame() {
    Extension::Message(Text("MESSAGE_POPUP_TITLE_ERROR"),
                       Text("MESSAGE_POPUP_CONTENT_NOT_USE_INGAME"), {}, 0);
}

void KRVO_Controller::ShowNotEnoughMoney() {
    Extension::Message(
        Text("MESSAGE_POPUP_TITLE_MESSAGE"), Text("MESSAGE_POPUP_CONTENT_NOT_ENOUGH_MONEY"),
        [] { ShopPopup::ShowPopup(0); }, 0);
}

void KRVO_Controller::ShowNotEnoughMoney(int64_t maxChip) {
    const std::string text =
        engine::text::ReplaceAll(Text("MESSAGE_POPUP_CONTENT_NOT_ENOUGH_MONEY_JOIN_TABLE"),
                                 "[CHIP]", ChipHelper::FormatChip(maxChip));
    Extension::Message(
        Text("MESSAGE_POPUP_TITLE_ERROR"), text, [] { ShopPopup::ShowPopup(0); }, 0);
}

void KRVO_Controller::ShowNotEnoughGem() {
    Extension::Message(
        Text("MESSAGE_POPUP_TITLE_MESSAGE"), Text("message_error_not_enough_gem"),
        [] { ShopPopup::ShowPopup(1); }, 0);
}

void KRVO_Controller::ProcessErrorTable(int32_t tableId, int32_t type, int64_t maxChip) {
    LoadingPopup::HidePopup();
    const std::string title = Text("MESSAGE_POPUP_TITLE_ERROR");
    switch (static_cast<TableError>(type)) {
        case TableError::NotEnoughMoney:
            ShowNotEnoughMoney(maxChip);
            return;
        case TableError::NotEnoughTable:
            MessagePopup::ShowPopup(title, Text("MESSAGE_POPUP_CONTENT_NOT_ENOUGH_TABLE"));
            return;
        case TableError::InActive:
            MessagePopup::ShowPopup(title, Text("MESSAGE_POPUP_CONTENT_TABLE_INACTIVE"));
            return;
        case TableError::TableNotFound:
            MessagePopup::ShowPopup(title, Text("MESSAGE_POPUP_CONTENT_TABLE_NOT_FOUND"));
            return;
        case TableError::SameIP:
            MessagePopup::ShowPopup(title, Text("table_join_error_same_ip"));
            return;
        case TableError::TableFull:
            ConfirmPopup::ShowPopup(title, Text("table_join_error_full"), [tableId](bool yes) {
                if (yes) {
                    TableManager::Instance().JoinSpectator(tableId);
                }
            });
            return;
        case TableError::NoVariant:
            MessagePopup::ShowPopup(title, Text("MESSAGE_POPUP_CONTENT_UNKNOWN"));
            TableManager::Instance().BuildVariant();
            return;
        default:
            MessagePopup::ShowPopup(title, Text("MESSAGE_POPUP_CONTENT_UNKNOWN"));
            return;
    }
}

void KRVO_Controller::ShowBanner(int32_t position) {
    if (!IsInitService()) {
        return;
    }
    const Account& account = AccountManager::Instance().MyAccount;
    const auto where = static_cast<AdsController::Position>(position);
    if (!account.isAgency && (where == AdsController::Position::NONE || account.vipLevel <= 0)) {
        AdsController::Instance().ShowBanner(where);
    }
}

void KRVO_Controller::HideBanner() {
    AdsController::Instance().HideBanner();
}

void KRVO_Controller::ShowRewarded(std::function<void(bool)> callback) {
    AdsController::Instance().ShowRewarded(std::move(callback));
}

bool KRVO_Controller::DisableUnlock() const {
    const auto& app = ConfigManager::Instance().App();
    return app && app->unlockVersion == KRVO_Model::Instance().Version();
}

// ---- event reactions -----------------------------------------------------------------------

void KRVO_Controller::TableManager_JoinTableHandler() {
    GotoIngame();
}

void KRVO_Controller::TableManager_LeaveTableHandler() {
    HideAnyPopup();
    Sound2D::StopAll();
    // The prompt reads the record as it is now, before the reload answers.
    const int32_t gamesWon = AccountManager::Instance().MyAccount.statistics.gamesWon;
    AccountManager::Instance().UpdateMyAccount({}, {});
    GotoHome();
    if (!_appData.rateApp && gamesWon > 9) {
        _appData.rateApp = true;
        SaveAppData();
        KRVO_Model::Instance().SetRatingApp();
        Extension::ShowRateApp();
    }
}

void KRVO_Controller::TableManager_JoinTableErrorHandler(const TableErrorMessage& message) {
    ProcessErrorTable(message.TableId, message.ErrorType, message.MaxChip);
}

void KRVO_Controller::TableManager_EnterSubscribeTableHandler() {
    if (IsInitService()) {
        GotoLobby();
    } else {
        ShowMessageOffLine();
    }
}

void KRVO_Controller::ShopManager_BuyCompleteHandler(const std::vector<PackageData>* packages) {
    if (packages != nullptr) {
        BuyCompletePopup::ShowPopup(*packages);
        return;
    }
    MessagePopup::ShowPopup(Text("MESSAGE_POPUP_TITLE_ERROR"),
                            Text("MESSAGE_POPUP_CONTENT_SHOP_FAIL"), {}, 0.5f);
}

void KRVO_Controller::AccountManager_BanPlayerHandler(const BanDetail& detail) {
    if (detail.remainTime <= 0) {
        return;
    }
    Logout();
    BanPopup::ShowPopup(detail.id, detail.remainTime);
}

void KRVO_Controller::AccountManager_OnVipUpdateHandler() {
    EngineUtils::RunDelay(
        *this, [] { VipPopup::ShowPopup(); }, VIP_POPUP_DELAY);
}

void KRVO_Controller::AccountManager_LevelUpHandler(int32_t /*level*/) {
    if (IsInitService()) {
        LevelUpPopup::ShowPopup();
    }
}

void KRVO_Controller::GlobalChatService_OnBanChatHandler(
    const GlobalChatService::BanChatData& data) {
    const int64_t days = DateTimeHelper::RemainTime(data.banTime).count() / DAY_MS;
    MessagePopup::ShowPopup(
        Text("MESSAGE_POPUP_TITLE_ERROR"),
        engine::text::ReplaceAll(Text("message_error_ban_chat_day"), "[DAY]", std::to_string(days)),
        {}, 0.5f);
}

void KRVO_Controller::SystemService_OnReceiveCodeHandler(
    const SystemService::SystemMessage& message) {
    engine::Ref<KRVO_Controller> self(this);
    const bool needLogout = message.needLogout;
    MessagePopup::ShowPopup(
        Text("system_message_title"), message.message.value_or(""),
        [self, needLogout] {
            if (needLogout && self) {
                self->Logout();
            }
        },
        0.3f);
}

void KRVO_Controller::RealtimeRoomController_OnJoinedRoomHandler(
    const RealtimeRoomController::RealtimeRoomInfo& info) {
    HideAnyPopup();
    // The screen's dimming is the platform's; headless there is nothing to keep awake.
    if (info.gameType == "baucua") {
        GotoBauCuaInGame();
    }
}

void KRVO_Controller::RealtimeRoomController_OnLeavedRoomHandler(
    const RealtimeRoomController::RealtimeRoomInfo& /*info*/) {
    AccountManager::Instance().UpdateMyAccount({}, {});
    HideAnyPopup();
    Sound2D::StopAll();
    GotoHome();
}

void KRVO_Controller::RealtimeRoomController_OnBeginJoinRoomHandler() {
    LoadingPopup::ShowPopup(true);
}

void KRVO_Controller::RealtimeRoomController_OnJoinRoomErrorHandler(int16_t /*code*/) {
    LoadingPopup::HidePopup();
    MessagePopup::ShowPopup(Text("MESSAGE_POPUP_TITLE_ERROR"),
                            Text("MESSAGE_POPUP_CONTENT_UNKNOWN"));
}

// ---- scene routing -------------------------------------------------------------------------

void KRVO_Controller::EndLoadScene() {
    _isLoadingScene = false;
}

void KRVO_Controller::Goto(std::string_view scene) {
    const auto& current = SceneLoader::CurrentScene();
    if (current && *current == scene) {
        return;
    }
    _isLoadingScene = true;
    SceneLoader::LoadInstantly(std::string(scene));
}

void KRVO_Controller::GotoConfig() {
    Goto(SceneConfig::CONFIG);
}
void KRVO_Controller::GotoLogin() {
    Goto(SceneConfig::LOGIN);
}
void KRVO_Controller::GotoHome() {
    Goto(SceneConfig::HOME);
}
void KRVO_Controller::GotoLobby() {
    Goto(SceneConfig::LOBBY);
}
void KRVO_Controller::GotoAgency() {
    Goto(SceneConfig::AGENCY);
}
void KRVO_Controller::GotoSettup() {
    Goto(SceneConfig::SETUP);
}
void KRVO_Controller::GotoBauCuaInGame() {
    Goto(SceneConfig::BAU_CUA_INGAME);
}
void KRVO_Controller::GotoBauCuaHome() {
    Goto(SceneConfig::BAU_CUA_HOME);
}
void KRVO_Controller::GotoDailyWheel() {
    Goto(SceneConfig::DAILY_WHEEL);
}
void KRVO_Controller::GotoLuckyTicket() {
    Goto(SceneConfig::LUCKY_TICKET);
}
void KRVO_Controller::GotoVip() {
    Goto(SceneConfig::VIP);
}
void KRVO_Controller::GotoChat() {
    Goto(SceneConfig::CHAT);
}
void KRVO_Controller::GotoLeaderboard() {
    Goto(SceneConfig::LEADERBOARD);
}
void KRVO_Controller::GotoFriend(int32_t indexTab) {
    FriendView::DefaultTab = indexTab;
    Goto(SceneConfig::FRIEND);
}
void KRVO_Controller::GotoStore() {
    Goto(SceneConfig::BORDER_SHOP);
}
void KRVO_Controller::GotoLevel() {
    Goto(SceneConfig::LEVEL);
}
void KRVO_Controller::GotoPolicy() {
    Goto(SceneConfig::POLICY);
}
void KRVO_Controller::GotoMessage() {
    Goto(SceneConfig::MESSAGE);
}

void KRVO_Controller::GotoIngame() {
    _isLoadingScene = true;
    EngineUtils::RunDelay(
        *this, [] { SceneLoader::LoadInstantly(SceneConfig::IN_GAME); }, INGAME_DELAY);
}

void KRVO_Controller::ChangeLanguage(int32_t systemLanguage) {
    _sceneBeforChangeLanguage = SceneLoader::CurrentScene().value_or("");
    _appData.language = systemLanguage;
    LanguageManager::Instance().Setlanguage(systemLanguage == LanguageManager::VIETNAMESE
                                                ? LanguageManager::VIETNAMESE
                                                : LanguageManager::ENGLISH);
    SaveAppData();
    const auto& current = SceneLoader::CurrentScene();
    if (!current || *current != SceneConfig::LANGUAGE) {
        SceneLoader::LoadInstantly(SceneConfig::LANGUAGE);
    }
}

void KRVO_Controller::GoBackSceneAfterChangeLanguage() {
    const auto& current = SceneLoader::CurrentScene();
    if (_sceneBeforChangeLanguage.empty() || (current && *current == _sceneBeforChangeLanguage)) {
        return;
    }
    SceneLoader::LoadInstantly(_sceneBeforChangeLanguage);
}

}  // namespace krvo
