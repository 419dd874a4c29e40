/*
 * Carries a login from the sign-in to the first scene, and undoes it at logout. Login repeats the
 * remembered kind of sign-in; on each path a success reported by AuthenticationManager leads to
 * ProcessLogin_New, and a refusal to ProcessLoginFail. ProcessLogin_New records the kind and
 * starts the web services, after which the AfterInit methods choose the next scene. The realtime
 * connection is opened last, once the player has a usable name. Answers arrive later, so the
 * sign-in callbacks hold a Ref to the controller and check it before they use the controller or
 * this flow.
 */
#include "shell/controller/LoginFlow.h"

#include <exception>
#include <utility>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/AuthenticationManager.h"
#include "backend/BonusManager.h"
#include "backend/ConfigManager.h"
#include "backend/Qorvex.h"
#include "backend/QorvexRecord.h"
#include "backend/WebserviceManager.h"
#include "economy/FacebookHelper.h"
#include "economy/ShopService.h"
#include "economy/SignInWithAppleHelper.h"
#include "foundation/EngineUtils.h"
#include "foundation/KRVO_Model.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"
#include "screens/BanPopup.h"
#include "screens/InboxService.h"
#include "screens/MessageTempleDeleteAccountPopup.h"
#include "screens/NewDailyBonusPopup.h"
#include "shell/KRVO_Controller.h"
#include "shell/controller/RealtimeLink.h"
#include "shell/controller/SharedMessages.h"
#include "table/RealtimeManager.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/MessagePopup.h"
#include "ui/popups/PopupQueue.h"

namespace krvo {

namespace {

constexpr float LOGOUT_DELAY = 3.0f;
// Longer than LOGOUT_DELAY, so that the message appears about half a second after the change to
// the login scene has begun, not before it.
constexpr float DELETED_ACCOUNT_MESSAGE_DELAY = 3.5f;
constexpr float REALTIME_CONNECT_DELAY = 1.0f;

}  // namespace

void LoginFlow::Login() {
    switch (static_cast<LoginType>(KRVO_Model::Instance().LoginType())) {
        case LoginType::TLoginDevice:
            TLoginSystem();
            break;
        case LoginType::TUserName: {
            const krvo::AppData& appData = _controller.AppData();
            // Uses the credentials saved by the last successful user-name login. Logout clears the
            // password and the login type together, so a logged-out player is not sent through
            // here with an empty password.
            TLoginUserName(appData.userData.username, appData.userData.password, {}, {});
            break;
        }
        case LoginType::TLoginFacebook: {
            const auto& app = ConfigManager::Instance().App();
            // Without a loaded configuration, or when it forbids Facebook, nothing is started and
            // the player has to choose a login.
            if (app && app->allowFacebookLogin) {
                TLoginFacebook({});
            }
            break;
        }
        default:
            break;  // the login view waits for the player
    }
}

void LoginFlow::TLoginSystem() {
    LoadingPopup::ShowPopup(true);
    // The service answers later, perhaps after the controller is destroyed; the Ref lets both
    // callbacks notice that.
    engine::Ref<KRVO_Controller> self(&_controller);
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

void LoginFlow::TLoginUserName(const std::string& email, const std::string& password,
                               std::function<void()> callback, ErrorCodeCallback errorCallback) {
    LoadingPopup::ShowPopup(true);
    engine::Ref<KRVO_Controller> self(&_controller);
    AuthenticationManager::Instance().TLoginUserName(
        email, password,
        [self, email, password, callback] {
            // Runs before the controller is checked, so the caller learns of the success even when
            // the controller is gone.
            if (callback) {
                callback();
            }
            if (!self) {
                return;
            }
            // Stored only once the service has accepted them, so a mistyped password does not
            // replace a working one.
            self->AppData().userData.username = email;
            self->AppData().userData.password = password;
            self->SaveAppData();
            self->ProcessLogin_New(LoginType::TUserName);
        },
        [self, errorCallback](const QxData& error) {
            // The caller gets the error code, or an empty string when the error holds nothing.
            // ProcessLoginFail still shows its own popup afterwards.
            if (errorCallback) {
                errorCallback(error.IsNothing() ? std::string()
                                                : error.GetString("code").value_or(""));
            }
            if (self) {
                self->ProcessLoginFail(error);
            }
        });
}

void LoginFlow::TLoginFacebook(ErrorCodeCallback errorCallback) {
    LoginFacebookWith(false, std::move(errorCallback));
}

void LoginFlow::TLinkFacebook(ErrorCodeCallback errorCallback, std::function<void()> linked) {
    SharedMessages::HideAnyPopup();
    LoginFacebookWith(true, std::move(errorCallback), std::move(linked));
}

// Gets a token from the current Facebook session or from a new sign-in, and passes it to
// SendFacebookToken. errorCallback serves only a sign-in that yields no token; a refusal by the
// web service goes to ProcessLoginFail instead.
void LoginFlow::LoginFacebookWith(bool link, ErrorCodeCallback errorCallback,
                                  std::function<void()> linked) {
    LoadingPopup::ShowPopup(true);
    FacebookHelper* facebook = FacebookHelper::Instance();
    if (facebook == nullptr) {
        engine::Log::Error("[Facebook] no Facebook helper was placed; the login cannot start");
        // Must be hidden here, since no callback will follow to do it.
        LoadingPopup::HidePopup();
        return;
    }
    // An existing session skips the Facebook sign-in and sends its token at once.
    if (facebook->IsLoggedIn()) {
        SendFacebookToken(link, facebook->Token().value_or(""), std::move(linked));
        return;
    }
    std::vector<std::string> permissions;
    // Without a loaded configuration the sign-in asks with an empty permission list.
    if (const auto& app = ConfigManager::Instance().App()) {
        permissions = app->facebookPermissions;
    }
    // The flow lives as long as its controller, which `self` checks.
    engine::Ref<KRVO_Controller> self(&_controller);
    LoginFlow* flow = this;
    facebook->Login(
        permissions, [self, flow, link, errorCallback, linked](std::optional<std::string> token) {
            if (!self) {
                return;
            }
            // A missing token and an empty one are treated alike. The caller's errorCallback is
            // handed to the popup, so it does not run straight away.
            if (!token || token->empty()) {
                LoadingPopup::HidePopup();
                MessagePopup::ShowPopup(
                    SharedMessages::Text("MESSAGE_POPUP_TITLE_ERROR"),
                    SharedMessages::Text("MESSAGE_POPUP_CONTENT_LOGIN_FACEBOOK_FAIL"),
                    [errorCallback] {
                        if (errorCallback) {
                            errorCallback(std::string(KRVO_Controller::LOGIN_ERROR_FACEBOOK));
                        }
                    },
                    0);
                return;
            }
            flow->SendFacebookToken(link, *token, linked);
        });
}

void LoginFlow::SendFacebookToken(bool link, const std::string& token,
                                  std::function<void()> linked) {
    engine::Ref<KRVO_Controller> self(&_controller);
    // linked runs before ProcessLogin_New, so the caller's follow-up is done before the services
    // start again.
    auto success = [self, linked] {
        if (self) {
            if (linked) {
                linked();
            }
            self->ProcessLogin_New(LoginType::TLoginFacebook);
        }
    };
    // The service's error is dropped on purpose of the call: nullopt makes ProcessLoginFail show
    // its general login message and return to the config scene, whatever the code was.
    auto failure = [self](const QxData&) {
        if (self) {
            self->ProcessLoginFail(std::nullopt);
        }
    };
    // Both requests share the callbacks, so a successful link goes through the same processing as
    // a fresh login.
    if (link) {
        AuthenticationManager::Instance().TLinkFacebook(token, success, failure);
    } else {
        AuthenticationManager::Instance().TLoginFacebook(token, success, failure);
    }
}

// Runs the ordinary user-name login, so a success also stores these credentials and makes
// TUserName the remembered login type.
void LoginFlow::TLink(const std::string& email, const std::string& password) {
    SharedMessages::HideAnyPopup();
    TLoginUserName(email, password, {}, {});
}

// Common end of all successful sign-ins. The recorded type is what Login reads to repeat the same
// sign-in, and the state is already Connecting when the services start.
void LoginFlow::ProcessLogin_New(LoginType loginType) {
    _realtime.SetState(ConnectType::Connecting);
    KRVO_Model::Instance().SetLoginType(static_cast<int32_t>(loginType));
    ShopService::Instance().AddEventIAP();
    if (WebserviceManager* registry = WebserviceManager::Instance()) {
        registry->InitRequiteService();
    }
}

void LoginFlow::AfterInitWebserviceComplete() {
    LoadingPopup::HidePopup();
    const Account& account = AccountManager::Instance().MyAccount;
    // Tested first, so an agency account goes to its own scene even when it is new or has no
    // proper name.
    if (account.isAgency) {
        _controller.GotoAgency();
        return;
    }
    const std::string name = engine::text::Trim(account.name);
    // The name is measured after trimming and in code points, so " Al " counts as 2 and leads to
    // the setup scene, while "Ana" passes. "#guest" anywhere in the name leads there too.
    if (account.newPlayer || engine::text::CodePointCount(name) < 3 ||
        name.find("#guest") != std::string::npos) {
        _controller.GotoSettup();
        return;
    }
    _controller.ProcessAfterSetupNewPlayer();
}

// Resetting the type to None makes Login fall into its default case, so the failed login is not
// repeated by itself. The reset does not depend on the controller and therefore stands outside the
// check of self.
void LoginFlow::AfterInitWebserviceFail() {
    LoadingPopup::HidePopup();
    engine::Ref<KRVO_Controller> self(&_controller);
    MessagePopup::ShowPopup(
        SharedMessages::Text("MESSAGE_POPUP_TITLE_ERROR"),
        SharedMessages::Text("MESSAGE_POPUP_CONTENT_INIT_SERVICE_FAIL"), [self] {
            // In memory only: the stored login type stays for the next run.
            KRVO_Model::Instance().SetLoginTypeInMemory(static_cast<int32_t>(LoginType::None));
            if (self) {
                self->GotoConfig();
            }
        });
}

// Leaves the login type alone, unlike AfterInitWebserviceFail, so that Login can repeat the same
// sign-in once the connection is back.
void LoginFlow::AfterInternetError() {
    engine::Ref<KRVO_Controller> self(&_controller);
    MessagePopup::ShowPopup(SharedMessages::Text("MESSAGE_POPUP_TITLE_ERROR"),
                            SharedMessages::Text("MESSAGE_POPUP_CONTENT_INTERNET_ERROR"), [self] {
                                if (self) {
                                    self->GotoConfig();
                                }
                            });
}

// Last stage of a player login, reached directly with a proper name or after the setup scene. The
// home scene is requested before the event is raised, and the realtime connection follows a second
// later.
void LoginFlow::ProcessAfterSetupNewPlayer() {
    _controller.GotoHome();
    _controller.InitServiceCompleteHandler.Raise();
    ProcessAfterInitService();
    // Set before the delay, so that the state already reads Connecting while the connection waits
    // to be created.
    _realtime.SetState(ConnectType::Connecting);
    EngineUtils::RunDelay(
        _controller,
        [] {
            // Looked up when the delay ends, not when it is started, so no pointer has to stay
            // valid in between.
            if (RealtimeManager* realtime = RealtimeManager::Instance()) {
                realtime->CreateNewConnect();
            }
        },
        REALTIME_CONNECT_DELAY);
}

void LoginFlow::ProcessAfterInitService() {
    LoadingPopup::HidePopup();
    // The age of the login counts from here; the realtime reconnection keeps it for LOGIN_KEEP_MS,
    // 24 hours.
    _lastLoginTime = engine::Clock::NowUtcMs();
    InboxService::Instance().GetInboxAll({}, {});
    BonusManager::Instance().GetDailyBonus(
        [](const BonusManager::DailyBonus&) {
            // The answer itself is ignored and the manager is asked instead. The popup is put in
            // the queue, so it takes its turn among others.
            if (!BonusManager::Instance().HasDailyBonus()) {
                return;
            }
            if (PopupQueue* queue = PopupQueue::Instance()) {
                queue->AddPopup(NewDailyBonusPopup::NAME);
            }
        },
        {});
}

// Without an error object it shows a general message and returns to the config scene when that
// closes. With one, the code picks the popup and this method changes no scene. Codes without a
// branch of their own, and data that cannot be read, end at the last popup.
void LoginFlow::ProcessLoginFail(const std::optional<QxData>& errorData) {
    LoadingPopup::HidePopup();
    if (!errorData || errorData->IsNothing()) {
        engine::Ref<KRVO_Controller> self(&_controller);
        MessagePopup::ShowPopup(
            SharedMessages::Text("MESSAGE_POPUP_TITLE_ERROR"),
            SharedMessages::Text("MESSAGE_POPUP_CONTENT_LOGIN_ERROR"),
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
        // A ban record that cannot be read is logged, and control falls through to the popup at
        // the end, so the player still sees an error.
        try {
            const auto detail = ReadRecord<BanDetail>(errorData->Node());
            BanPopup::ShowPopup(detail.id, detail.remainTime);
            return;
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Login: the ban cannot be read: ") + error.what());
        }
    } else if (code == AuthenticationManager::USER_NOT_EXIST) {
        MessagePopup::ShowPopup(SharedMessages::Text("MESSAGE_POPUP_TITLE_ERROR"),
                                SharedMessages::Text("login_user_not_exist"));
        return;
    } else if (code == AuthenticationManager::WRONG_PASSWORD) {
        MessagePopup::ShowPopup(SharedMessages::Text("MESSAGE_POPUP_TITLE_ERROR"),
                                SharedMessages::Text("login_user_wrong_password"));
        return;
    } else if (code == "authenticate_error_player_removed") {
        MessagePopup::ShowPopup(SharedMessages::Text("message_error_title"),
                                SharedMessages::Text("message_error_authenticate_player_removed"));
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
    // The code itself serves as the text key, so a new error code needs only a text, not a branch
    // here.
    MessagePopup::ShowPopup(SharedMessages::Text("message_error_title"),
                            SharedMessages::Text(code));
}

// The order matters: the Facebook and Apple sign-outs read the stored login type, so both must run
// before it is set to None. The login scene follows only after LOGOUT_DELAY, with the loading
// popup shown until then.
void LoginFlow::Logout() {
    _realtime.ForgetState();
    LogoutFacebook();
    KRVO_Model& model = KRVO_Model::Instance();
    if (static_cast<LoginType>(model.LoginType()) == LoginType::SignInWithApple) {
        if (SignInWithAppleHelper* apple = SignInWithAppleHelper::Instance()) {
            apple->Clear();
        }
    }
    model.SetLoginType(static_cast<int32_t>(LoginType::None));
    // An explicit logout forgets the remembered password.
    krvo::AppData& appData = _controller.AppData();
    // Only the password goes; the user name stays. The settings are written only when there was a
    // password to clear.
    if (!appData.userData.password.empty()) {
        appData.userData.password.clear();
        _controller.SaveAppData();
    }
    if (WebserviceManager* registry = WebserviceManager::Instance()) {
        registry->ResetData();
    }
    SharedMessages::HideAnyPopup();
    LoadingPopup::ShowPopup(true);
    Qorvex::Reset();
    // The next player must not inherit this one's realtime session or its queued messages.
    if (RealtimeManager* realtime = RealtimeManager::Instance()) {
        realtime->Disconnect();
    }
    KRVO_Controller* controller = &_controller;
    EngineUtils::RunDelay(
        _controller,
        [controller] {
            LoadingPopup::HidePopup();
            controller->GotoLogin();
        },
        LOGOUT_DELAY);
}

// Does nothing unless the current login type is one of the two Facebook types, so it has to be
// called while that type is still set.
void LoginFlow::LogoutFacebook() {
    const auto type = static_cast<LoginType>(KRVO_Model::Instance().LoginType());
    if (type == LoginType::LoginFacebook || type == LoginType::TLoginFacebook) {
        if (FacebookHelper* facebook = FacebookHelper::Instance()) {
            facebook->LogOut();
        }
    }
}

void LoginFlow::LogoutByDeletedAccount() {
    // The ordinary logout comes first and starts its own 3 s delay; the message below is timed
    // against it.
    _controller.Logout();
    EngineUtils::RunDelay(
        _controller,
        [] {
            MessagePopup::ShowPopup(SharedMessages::Text("message_title"),
                                    SharedMessages::Text("message_deleted_account_completed"), {},
                                    0.3f);
        },
        DELETED_ACCOUNT_MESSAGE_DELAY);
}

}  // namespace krvo
