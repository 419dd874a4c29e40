// The app controller's logins against the local backend: the routing once the services loaded,
// the reactions to failed logins, the remembered user-name login, the services failing and
// logout.

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "backend/ConfigManager.h"
#include "backend/QorvexRequest.h"
#include "devserver/webservice/DefaultConfig.h"
#include "foundation/StorageManager.h"
#include "platform/services/FacebookLogin.h"
#include "platform/services/Services.h"
#include "screens/BanPopup.h"
#include "ui/popups/LoadingPopup.h"

namespace controllertest {
namespace {

// Adds nothing to the base; it gives these tests a suite name of their own.
class ControllerLogin : public ControllerTest {};

// The label becomes part of the test name, so it must be unique and made of letters and digits.
// The scene is where the login has to end for this name and these flags.
struct RouteCase {
    std::string label;
    std::string name;
    bool newPlayer;
    bool agency;
    std::string scene;
};

class ControllerLoginRoute : public ControllerTest,
                             public ::testing::WithParamInterface<RouteCase> {};

TEST_P(ControllerLoginRoute, RoutesByAccountOnceTheServicesLoaded) {
    const RouteCase& c = GetParam();
    // The account is created up front, so the device login finds it again with the name and flags
    // set here instead of making a fresh one. Requests received so far are cleared before the
    // login, which keeps the counts below to the login itself.
    std::string id = MakeDeviceAccount();
    server->Store().SetName(id, c.name);
    SetNewPlayer(id, c.newPlayer);
    SetProfile(id, "isAgency", c.agency);
    int completes = 0;
    controller->InitServiceCompleteHandler.Add([&] { ++completes; });
    std::vector<krvo::ConnectType> states;
    controller->ConnectHandler.Add([&](krvo::ConnectType type) { states.push_back(type); });
    server->ClearReceived();

    ASSERT_TRUE(LoginAndLoad());
    Settle();
    EXPECT_EQ(Scene(), c.scene);
    EXPECT_EQ(krvo::KRVO_Model::Instance().LoginType(), 7);
    const bool home = c.scene == "Home";
    // Reaching "Home" is what completes the login: the completion event, the inbox request and the
    // login time belong to that route. The set-up and agency routes end without them.
    EXPECT_EQ(completes, home ? 1 : 0);
    EXPECT_EQ(ReceivedEvents("inbox_get"), home ? 1u : 0u);
    EXPECT_EQ(controller->LastLoginTime() == TEST_NOW_MS, home);
    // Connecting at the login; once more when home, before the realtime connection.
    EXPECT_EQ(states.size(), home ? 2u : 1u);
    EXPECT_EQ(controller->SystemConnectType(), krvo::ConnectType::Connecting);
    EXPECT_FALSE(Popups().IsActive("LoadingPopup"));
}

// Surrounding blanks do not count, so "  ab " is as short as "ab", while three letters are enough.
// "x#guest" is long enough but is still sent to set-up. The agency case has a short name and a new
// player as well, which shows that the agency flag is decided first.
INSTANTIATE_TEST_SUITE_P(
    Names, ControllerLoginRoute,
    ::testing::Values(RouteCase{"TwoLetters", "ab", false, false, "SetupNewPlayer"},
                      RouteCase{"TwoLettersPadded", "  ab ", false, false, "SetupNewPlayer"},
                      RouteCase{"Guest", "x#guest", false, false, "SetupNewPlayer"},
                      RouteCase{"NewPlayer", "Long Name", true, false, "SetupNewPlayer"},
                      RouteCase{"ThreeLetters", "abc", false, false, "Home"},
                      RouteCase{"ThreeWideLetters", "Đức", false, false, "Home"},
                      RouteCase{"Agency", "ab", true, true, "Agency"}),
    [](const auto& info) { return info.param.label; });

// The error is the inner object, which the test wraps under "error". The expected dialog holds
// text keys rather than translated text.
struct FailCase {
    std::string label;
    Json error;
    Shown shown;  // title and content empty: not a message dialog
};

class ControllerLoginFail : public ControllerTest,
                            public ::testing::WithParamInterface<FailCase> {};

TEST_P(ControllerLoginFail, ShowsTheReactionOfTheErrorAndStaysOnTheScene) {
    const FailCase& c = GetParam();
    Json error = c.error;
    // The script outlives this statement inside the server, so it holds its own copy of the error.
    server->SetScript(".DeviceAuthenticationRequest", [error](const Json&) -> std::optional<Json> {
        return Json{{"error", error}};
    });
    controller->TLoginSystem();
    // An open popup is not enough, as the loading overlay is one itself. The wait ends when the
    // overlay has gone and something else is showing.
    ASSERT_TRUE(Pump([&] { return !OpenNames().empty() && !Popups().IsActive("LoadingPopup"); }));
    Shown expected = c.shown;
    // The parameter values are built before a fixture's SetUp runs, so they carry keys, and the
    // translation happens here. An empty title marks a special dialog, for which just the name is
    // compared.
    if (!expected.title.empty()) {
        expected.title = T(expected.title);
        expected.content = T(expected.content);
    }
    std::vector<Shown> open = Open();
    ASSERT_EQ(open.size(), 1u);
    if (expected.title.empty()) {
        EXPECT_EQ(open[0].name, expected.name);
    } else {
        EXPECT_EQ(open[0], expected);
    }
    EXPECT_EQ(Scene(), "Config");
    EXPECT_EQ(krvo::KRVO_Model::Instance().LoginType(), 0);
}

// An unlisted code serves as its own text key, and a key without a translation is shown as it is.
// The last two cases share one code: with the restore details it opens the restore dialog, without
// them it falls back to a plain message.
INSTANTIATE_TEST_SUITE_P(
    Codes, ControllerLoginFail,
    ::testing::Values(
        FailCase{"UserNotExists",
                 {{"code", "user_not_exists"}},
                 {"MessagePopup", "MESSAGE_POPUP_TITLE_ERROR", "login_user_not_exist"}},
        FailCase{"WrongPassword",
                 {{"code", "password_not_correct"}},
                 {"MessagePopup", "MESSAGE_POPUP_TITLE_ERROR", "login_user_wrong_password"}},
        FailCase{
            "Removed",
            {{"code", "authenticate_error_player_removed"}},
            {"MessagePopup", "message_error_title", "message_error_authenticate_player_removed"}},
        FailCase{"UnknownCodeIsItsOwnKey",
                 {{"code", "no_such_text_key"}},
                 {"MessagePopup", "message_error_title", "no_such_text_key"}},
        FailCase{"Banned",
                 {{"code", "player_banned"}, {"id", "p1"}, {"remainTime", 90'000}},
                 {"BanPopup", "", ""}},
        FailCase{"InRestorePeriod",
                 {{"code", "authenticate_error_player_temple_removed"},
                  {"targetId", "p1"},
                  {"restoreCode", "R1"},
                  {"remainRestoreExpireTime", 86'400'000}},
                 {"MessageTempleDeleteAccountPopup", "", ""}},
        FailCase{
            "RestorePeriodWithoutTime",
            {{"code", "authenticate_error_player_temple_removed"}},
            {"MessagePopup", "message_error_title", "authenticate_error_player_temple_removed"}}),
    [](const auto& info) { return info.param.label; });

TEST_F(ControllerLogin, ARealBanOpensTheBanPopupWithTheRemainingTime) {
    std::string id = MakeDeviceAccount();
    // The ban is stored as an end time, while the popup reports what is left: (now + 2 h) - now =
    // 2 h. The exact comparison relies on the test clock standing at TEST_NOW_MS.
    server->Store().SetBan(id, TEST_NOW_MS + 2 * HOUR_MS, "cheating");
    controller->TLoginSystem();
    ASSERT_TRUE(Pump([&] { return Popups().IsActive("BanPopup"); }));
    auto* ban = dynamic_cast<krvo::BanPopup*>(Popups().GetLastPopup());
    ASSERT_NE(ban, nullptr);
    Frame();
    EXPECT_EQ(ban->RemainTime(), 2 * HOUR_MS);
}

TEST_F(ControllerLogin, AFailureWithoutAnErrorObjectGoesBackToConfig) {
    // Starts from "Login" so that the return to "Config" is a visible change. The scene changes
    // only after OK is pressed.
    controller->GotoLogin();
    controller->ProcessLoginFail(std::nullopt);
    std::vector<Shown> open = Open();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0], (Shown{"MessagePopup", T("MESSAGE_POPUP_TITLE_ERROR"),
                              T("MESSAGE_POPUP_CONTENT_LOGIN_ERROR")}));
    ClickOnTop("PopupView/OkeButton");
    EXPECT_EQ(Scene(), "Config");
}

TEST_F(ControllerLogin, AUserNameLoginRemembersTheCredentialsOnlyWhenItSucceeds) {
    Json registered = Call(std::move(krvo::QorvexRequest::RegistrationRequest()
                                         .setUserName("anna")
                                         .setPassword("s3cret!")
                                         .setDisplayName("Anna")));
    ASSERT_FALSE(registered.contains("error")) << registered.dump();
    // Older credentials are put in place first. A failed login must leave them alone, which an
    // empty record would show less clearly.
    controller->AppData().userData = {"old", "old-pass"};

    std::vector<std::string> codes;
    controller->TLoginUserName("anna", "wrong", {},
                               [&](const std::string& code) { codes.push_back(code); });
    ASSERT_TRUE(Pump([&] { return !codes.empty(); }));
    EXPECT_EQ(codes, std::vector<std::string>{"password_not_correct"});
    EXPECT_EQ(controller->AppData().userData.username, "old");
    CloseAllPopups();

    bool succeeded = false;
    controller->TLoginUserName("anna", "s3cret!", [&] { succeeded = true; });
    ASSERT_TRUE(Pump([&] { return succeeded; }));
    EXPECT_EQ(controller->AppData().userData.username, "anna");
    EXPECT_EQ(controller->AppData().userData.password, "s3cret!");
    // Read back from storage as well as from memory, to prove that the success was saved. LoadJson
    // yields the plain password although the raw string does not contain it, so the decoding
    // happens on the way in.
    auto stored = krvo::StorageManager::LoadJson<krvo::AppData>("Controller.AppData");
    EXPECT_EQ(stored.userData.username, "anna");
    EXPECT_EQ(stored.userData.password, "s3cret!");
    EXPECT_EQ(krvo::StorageManager::LoadString("Controller.AppData").find("s3cret!"),
              std::string::npos)
        << "never in clear in the preference store";
    EXPECT_EQ(krvo::KRVO_Model::Instance().LoginType(), 6);
}

TEST_F(ControllerLogin, ServicesFailedForgetTheLoginTypeForThisRunOnly) {
    MakeDeviceAccount();
    // The login itself goes through; it is the account request made while the services load that
    // fails.
    server->SetScript("account_get", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "boom"}}}};
    });
    EXPECT_FALSE(LoginAndLoad());
    std::vector<Shown> open = Open();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0], (Shown{"MessagePopup", T("MESSAGE_POPUP_TITLE_ERROR"),
                              T("MESSAGE_POPUP_CONTENT_INIT_SERVICE_FAIL")}));
    controller->GotoLogin();
    ClickOnTop("PopupView/OkeButton");
    EXPECT_EQ(Scene(), "Config");
    // The model and the store differ on purpose: the value in memory drops to 0 while 7 stays
    // stored for a later run.
    EXPECT_EQ(krvo::KRVO_Model::Instance().LoginType(), 0);
    EXPECT_EQ(krvo::StorageManager::LoadInt("LoginType"), 7) << "the stored type stays";

    server->ClearReceived();
    // With the type at 0 the automatic login sends nothing. If 7 were still in memory, the login
    // view would log in again straight away and could meet the same failure repeatedly.
    controller->Login();  // what the login view does on its start
    Settle();
    EXPECT_EQ(ReceivedOf(".DeviceAuthenticationRequest"), 0u);
}

TEST_F(ControllerLogin, LogoutIsSilentAndReturnsToLoginThreeSecondsLater) {
    LoginHome();
    // Saved before the logout, so the empty password read back below shows that the stored copy
    // was wiped too.
    controller->AppData().userData = {"anna", "s3cret!"};
    controller->SaveAppData();
    std::vector<krvo::ConnectType> states;
    // Subscribed after the login, whose own states would otherwise fill the list.
    controller->ConnectHandler.Add([&](krvo::ConnectType type) { states.push_back(type); });

    controller->Logout();
    EXPECT_TRUE(states.empty()) << "logout does not raise the state";
    EXPECT_EQ(controller->SystemConnectType(), krvo::ConnectType::None);
    EXPECT_EQ(krvo::StorageManager::LoadInt("LoginType"), 0);
    EXPECT_FALSE(registry->IsInitService());
    EXPECT_EQ(krvo::StorageManager::LoadJson<krvo::AppData>("Controller.AppData").userData.password,
              "")
        << "an explicit logout forgets the remembered password";
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"LoadingPopup"});
    // The two steps bracket the 3 s delay: at 2.9 s the player is still on "Home", at 3.1 s on
    // "Login".
    engineLoop->Advance(2.9);
    EXPECT_EQ(Scene(), "Home");
    engineLoop->Advance(0.2);
    EXPECT_EQ(Scene(), "Login");
    EXPECT_FALSE(Popups().IsActive("LoadingPopup"));
}

TEST_F(ControllerLogin, TheAutomaticLoginFollowsTheStoredType) {
    MakeDeviceAccount();
    // For these types the total number of requests is compared, so a request of another kind would
    // fail the test too. Type 7 afterwards is the counterpart that does log in, which shows that
    // the account and server were ready all along.
    for (const auto& [type, sent] :
         std::vector<std::pair<int32_t, size_t>>{{0, 0}, {3, 0}, {8, 0}}) {
        SCOPED_TRACE(type);
        krvo::KRVO_Model::Instance().SetLoginType(type);
        server->ClearReceived();
        controller->Login();
        Settle();
        EXPECT_EQ(server->Received().size(), sent);
        EXPECT_FALSE(Popups().HasActivePopup());
    }
    krvo::KRVO_Model::Instance().SetLoginType(7);
    server->ClearReceived();
    controller->Login();
    Settle();
    EXPECT_EQ(ReceivedOf(".DeviceAuthenticationRequest"), 1u);
}

}  // namespace
}  // namespace controllertest

namespace controllertest {
namespace {

class ControllerFacebook : public ControllerTest {
protected:
    // The pointer is taken before ownership moves to Services and lets a test script or count
    // sign-ins. TearDown resets the global services, after which it must not be used.
    void SetUp() override {
        ControllerTest::SetUp();
        auto login = std::make_unique<platform::LocalFacebookLogin>();
        facebook = login.get();
        platform::Services::SetFacebookLogin(std::move(login));
    }
    void TearDown() override {
        platform::Services::Reset();
        ControllerTest::TearDown();
    }

    platform::LocalFacebookLogin* facebook = nullptr;
};

TEST_F(ControllerFacebook, ACancelledSignInShowsItsErrorThenTellsTheCaller) {
    // Scripts the outcome of the next sign-in. The error then travels in a fixed order: overlay
    // hidden, message shown, OK pressed, caller told. No connect request reaches the backend, as
    // there is no token to send.
    facebook->ScriptNextLogin(platform::FacebookLoginOutcome::Cancelled);
    std::vector<std::string> codes;
    server->ClearReceived();
    controller->TLoginFacebook([&](const std::string& code) { codes.push_back(code); });
    ASSERT_TRUE(Pump([&] { return Popups().IsActive("MessagePopup"); }));
    std::vector<Shown> open = Open();
    ASSERT_EQ(open.size(), 1u) << "the overlay is hidden first";
    EXPECT_EQ(open[0], (Shown{"MessagePopup", T("MESSAGE_POPUP_TITLE_ERROR"),
                              T("MESSAGE_POPUP_CONTENT_LOGIN_FACEBOOK_FAIL")}));
    EXPECT_TRUE(codes.empty()) << "only once the player closes the message";
    ClickOnTop("PopupView/OkeButton");
    EXPECT_EQ(codes, std::vector<std::string>{"FACEBOOK"});
    EXPECT_EQ(ReceivedOf(".FacebookConnectRequest"), 0u);
    EXPECT_EQ(Scene(), "Config");
}

TEST_F(ControllerFacebook, TheAutomaticFacebookLoginRunsOnlyWhenTheConfigurationAllowsIt) {
    krvo::KRVO_Model::Instance().SetLoginType(8);
    // The order matters because LoginCount is cumulative: 0 after the refused pass, 1 after the
    // allowed one. Run the other way round, the refused pass would still see 1.
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        Json app = devserver::DefaultConfig().at("appConfig");
        app["allowFacebookLogin"] = allowed;
        server->Store().SetConfig("appConfig", app.dump());
        bool loaded = false;
        // Changing the server's record is not enough; the client decides from the configuration it
        // has fetched, so it is loaded again before Login.
        krvo::ConfigManager::Instance().GetConfigs([&] { loaded = true; }, {});
        ASSERT_TRUE(Pump([&] { return loaded; }));
        controller->Login();
        Settle();
        EXPECT_EQ(facebook->LoginCount(), allowed ? 1u : 0u);
    }
}

TEST_F(ControllerFacebook, ASignedInPlayerLogsInWithTheFacebookToken) {
    bool done = false;
    registry->InitWebserviceCompleteHandler.Add([&] { done = true; });
    controller->TLoginFacebook();
    // Gives the sign-in, the backend login and the service loading up to 40 x 0.5 = 20 s, and
    // stops early once the services report that they are complete.
    for (int i = 0; i < 40 && !done; ++i) {
        RunSeconds(0.5);
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(krvo::KRVO_Model::Instance().LoginType(), 8);
    EXPECT_EQ(facebook->LoginCount(), 1u);
    EXPECT_EQ(Scene(), "SetupNewPlayer") << "a new player";
}

}  // namespace
}  // namespace controllertest
