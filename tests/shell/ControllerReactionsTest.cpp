// The controller's reactions to app-wide events and its shared messages, read from the popups
// that really open.

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "backend/GlobalChatService.h"
#include "backend/SystemService.h"
#include "economy/AdnetBannerHelper.h"
#include "economy/ShopService.h"
#include "foundation/ChipHelper.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Text.h"
#include "platform/services/Ads.h"
#include "platform/services/Services.h"
#include "screens/OptionPopup.h"
#include "table/RealtimeManager.h"
#include "table/TableManager.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/MessagePopup.h"

namespace controllertest {
namespace {

// Each test raises an event on a manager or service, or calls the controller directly, then reads
// what came of it: the open popups, the current scene, the login type in the model or the banner's
// state. No server message is needed to start a reaction. Where a reaction depends on the services
// being loaded, LoginHome comes first, and CloseAllPopups then clears whatever the login left
// open, so that the popup lists hold the reaction's own popups alone.
class ControllerReactions : public ControllerTest {
protected:
    // GoogleTest runs this even when an ASSERT ended the test early, so the platform services are
    // reset in that case too. The base class goes last, in the reverse order of a set-up.
    void TearDown() override {
        platform::Services::Reset();
        ControllerTest::TearDown();
    }

    // The only open popup as the player sees it.
    Shown Only() {
        // The count is an EXPECT because an ASSERT returns without a value and would not compile
        // here. With nothing open, a blank Shown comes back, so the caller's comparison fails
        // cleanly instead of calling back() on an empty vector. With several open, the last one is
        // returned and the failed count is already on record.
        std::vector<Shown> open = Open();
        EXPECT_EQ(open.size(), 1u);
        return open.empty() ? Shown{} : open.back();
    }
    // The title is translated here but the content is taken as it stands, so callers pass text
    // that already went through T, or a raw key when the key itself is what the player should see.
    static Shown Error(const std::string& content) {
        return {"MessagePopup", T("MESSAGE_POPUP_TITLE_ERROR"), content};
    }
};

TEST_F(ControllerReactions, TheRatingPromptComesOnceAfterTenGamesWon) {
    krvo::TableManager& table = krvo::TableManager::Instance();
    // Nine and ten sit on the two sides of the limit: leaving a table with 9 wins opens nothing,
    // with 10 it opens the prompt.
    krvo::AccountManager::Instance().MyAccount.statistics.gamesWon = 9;
    table.LeaveTableHandler.Raise();
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(Scene(), "Home");

    krvo::AccountManager::Instance().MyAccount.statistics.gamesWon = 10;
    table.LeaveTableHandler.Raise();
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"KRVO_RatingPopup"});
    // The mark is checked in the stored record as well as in the model, since only the stored one
    // can keep the prompt from coming back in a later run.
    EXPECT_TRUE(krvo::StorageManager::LoadJson<krvo::AppData>("Controller.AppData").rateApp);
    EXPECT_TRUE(krvo::KRVO_Model::Instance().Rating());

    table.LeaveTableHandler.Raise();  // hides the prompt and shows nothing new
    EXPECT_TRUE(Open().empty());
}

TEST_F(ControllerReactions, AChatBanShowsItsWholeDays) {
    // Days are rounded down, never up: 36 hours are a day and a half and show "1", 20 hours show
    // "0", and exactly 48 show "2".
    for (const auto& [hours, days] :
         std::vector<std::pair<int64_t, std::string>>{{36, "1"}, {20, "0"}, {48, "2"}}) {
        SCOPED_TRACE(hours);
        krvo::GlobalChatService::BanChatData ban;
        ban.banTime = hours * HOUR_MS;
        krvo::GlobalChatService::Instance().OnBanChatHandler.Raise(ban);
        EXPECT_EQ(Only(),
                  Error(engine::text::ReplaceAll(T("message_error_ban_chat_day"), "[DAY]", days)));
        // Only() expects a single popup, so each round has to clear its own before the next ban is
        // raised.
        CloseAllPopups();
    }
}

TEST_F(ControllerReactions, ALevelUpShowsItsPopupOnlyOnceTheServicesLoaded) {
    // The same event is raised on both sides of the login. The first must open nothing, and the
    // levels differ so that the second is a new level-up and not a repeat.
    krvo::AccountManager::Instance().LevelUpHandler.Raise(2);
    EXPECT_TRUE(Open().empty());
    LoginHome();
    CloseAllPopups();
    krvo::AccountManager::Instance().LevelUpHandler.Raise(3);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"LevelUpPopup"});
}

TEST_F(ControllerReactions, ABanLogsOutAndOpensTheBanPopupOnlyWhileItLasts) {
    LoginHome();
    CloseAllPopups();
    // Zero counts as run out, just like a negative rest: no popup opens and the login type keeps
    // the 7 it has after LoginHome. Only a positive rest, such as the 60'000 below, logs the
    // player out.
    for (int64_t remain : {0, -5}) {
        krvo::AccountManager::Instance().BanPlayerHandler.Raise(krvo::BanDetail{"p1", "", remain});
        EXPECT_TRUE(Open().empty());
        EXPECT_EQ(krvo::KRVO_Model::Instance().LoginType(), 7);
    }
    krvo::AccountManager::Instance().BanPlayerHandler.Raise(krvo::BanDetail{"p1", "", 60'000});
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"LoadingPopup", "BanPopup"}));
    // The login type drops to 0 at once, while the Login scene is looked for only after 3.1
    // seconds of loop time. The ban popup has to outlive that scene change.
    EXPECT_EQ(krvo::KRVO_Model::Instance().LoginType(), 0);
    engineLoop->Advance(3.1);
    EXPECT_EQ(Scene(), "Login");
    EXPECT_TRUE(Popups().IsActive("BanPopup")) << "the ban popup stays over the login screen";
}

TEST_F(ControllerReactions, APurchaseWithAListCompletesEvenWhenTheListIsEmpty) {
    // The pointer decides, not the length of the list: an empty list still means a completed
    // purchase, and only a null pointer means a failed one.
    const std::vector<krvo::PackageData> none;
    krvo::ShopService::Instance().BuyCompleteHandler.Raise(&none);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"BuyCompletePopup"});
    CloseAllPopups();
    krvo::ShopService::Instance().BuyCompleteHandler.Raise(nullptr);
    EXPECT_EQ(Only(), Error(T("MESSAGE_POPUP_CONTENT_SHOP_FAIL")));
}

TEST_F(ControllerReactions, TheBannerFollowsTheVipAndAgencyRules) {
    // The network the placed ads were made on.
    auto& local = dynamic_cast<platform::LocalAds&>(platform::Services::Ads());
    // A reference, so the VIP level and agency flag written in the loop reach the live account
    // that the controller's rules are tested against.
    krvo::Account& account = krvo::AccountManager::Instance().MyAccount;

    controller->ShowBanner(1);
    Frame();
    EXPECT_FALSE(local.BannerShown()) << "nothing before the services loaded";
    LoginHome();

    struct Case {
        int32_t vip;
        bool agency;
        bool shownBefore;
        int32_t position;
        bool shownAfter;
    };
    // An ordinary player gets the banner at position 1 and loses it at 0. For a VIP a show is
    // ignored but a hide passes: a banner already up survives position 2 and goes at 0. For an
    // agency both are ignored: a hidden banner stays hidden at 1 and a shown one stays up at 0.
    for (const Case& c : {Case{0, false, false, 1, true}, Case{0, false, true, 0, false},
                          Case{2, false, false, 1, false}, Case{2, false, true, 2, true},
                          Case{2, false, true, 0, false}, Case{0, true, false, 1, false},
                          Case{0, true, true, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.vip << c.agency << c.shownBefore << c.position);
        // The starting state is set through the helper and not the controller, so the account
        // rules left over from the previous case cannot block it. The ASSERT after the frame
        // confirms it before the account changes.
        krvo::AdnetBannerHelper& banner = *krvo::AdnetBannerHelper::Instance();
        if (c.shownBefore) {
            banner.ShowBannerAdnit(platform::AD_POSITION_BOTTOM);
        } else {
            banner.HideBannerAdnit();
        }
        Frame();
        ASSERT_EQ(local.BannerShown(), c.shownBefore);
        account.vipLevel = c.vip;
        account.isAgency = c.agency;
        controller->ShowBanner(c.position);
        Frame();
        EXPECT_EQ(local.BannerShown(), c.shownAfter);
    }
    // The last case leaves an agency account with the banner up. HideBanner takes it down,
    // although ShowBanner(0) had just left it alone for the same account.
    controller->HideBanner();
    Frame();
    EXPECT_FALSE(local.BannerShown());
}

TEST_F(ControllerReactions, TheBannerFollowsHomeAndItsPopupsWithinTheVipAndAgencyRules) {
    // The cast to a reference throws std::bad_cast if the ads service is of another type, which
    // ends the test here instead of reading a wrong object.
    auto& local = dynamic_cast<platform::LocalAds&>(platform::Services::Ads());
    krvo::Account& account = krvo::AccountManager::Instance().MyAccount;
    LoginHome();
    Frame();
    ASSERT_TRUE(local.BannerShown()) << "home with no popup";
    EXPECT_EQ(local.BannerPosition(), platform::AD_POSITION_BOTTOM);

    struct Case {
        int32_t vip;
        bool agency;
        bool shown;  // at home, and with the options open over it
    };
    for (const Case& c : {Case{0, false, true}, Case{3, false, false}, Case{0, true, false},
                          Case{1, true, false}}) {
        SCOPED_TRACE(testing::Message() << "vip " << c.vip << " agency " << c.agency);
        // A route to the current scene does nothing, so the loop has to leave home before GotoHome
        // can apply the rules again. The account changes only once the banner is down, so a banner
        // seen at home was shown under the new account and is not left from the previous case.
        controller->GotoScene("Lobby");
        Frame();
        ASSERT_FALSE(local.BannerShown()) << "no banner away from home";
        account.vipLevel = c.vip;
        account.isAgency = c.agency;
        controller->GotoHome();
        Frame();
        EXPECT_EQ(local.BannerShown(), c.shown);
        // Opening the options changes where the banner stands, not whether it shows: it moves from
        // the bottom to the bottom left and returns when they close. For a VIP or an agency it
        // stays hidden throughout.
        krvo::OptionPopup::ShowPopup();
        Frame();
        EXPECT_EQ(local.BannerShown(), c.shown);
        if (c.shown) {
            EXPECT_EQ(local.BannerPosition(), platform::AD_POSITION_BOTTOM_LEFT);
        }
        CloseAllPopups();
        EXPECT_EQ(local.BannerShown(), c.shown);
        if (c.shown) {
            EXPECT_EQ(local.BannerPosition(), platform::AD_POSITION_BOTTOM);
        }
    }

    // A player who turns VIP keeps the banner until something hides it: a hide passes.
    account.vipLevel = 0;
    account.isAgency = false;
    controller->GotoScene("Lobby");
    Frame();
    controller->GotoHome();
    Frame();
    ASSERT_TRUE(local.BannerShown());
    account.vipLevel = 2;
    krvo::MessagePopup::ShowPopup("Title", "Content");
    Frame();
    EXPECT_FALSE(local.BannerShown());
    CloseAllPopups();
    EXPECT_FALSE(local.BannerShown()) << "and no show brings it back";
}

TEST_F(ControllerReactions, ASystemMessageLogsOutOnlyAfterItsOkWhenItAsks) {
    LoginHome();
    CloseAllPopups();
    krvo::SystemService::SystemMessage message;
    message.message = "Server <b>restart</b>";
    message.needLogout = true;
    krvo::SystemService::Instance().OnReceiveCodeHandler.Raise(message);
    // The title is translated, but the server's text appears unchanged, tags included. The login
    // type is still 7 while the message is open, because the logout waits for the click.
    EXPECT_EQ(Only(), (Shown{"MessagePopup", T("system_message_title"), "Server <b>restart</b>"}));
    EXPECT_EQ(krvo::KRVO_Model::Instance().LoginType(), 7);
    ClickOnTop("PopupView/OkeButton");
    EXPECT_EQ(krvo::KRVO_Model::Instance().LoginType(), 0);

    message.needLogout = false;
    CloseAllPopups();
    // The first half logged the player out, so the login type is put back to 7 by hand. Otherwise
    // the last check could not tell a player who stays logged in from one who was logged out
    // already.
    krvo::KRVO_Model::Instance().SetLoginType(7);
    krvo::SystemService::Instance().OnReceiveCodeHandler.Raise(message);
    Frame();
    ClickOnTop("PopupView/OkeButton");
    EXPECT_EQ(krvo::KRVO_Model::Instance().LoginType(), 7);
}

TEST_F(ControllerReactions, TheLobbyOpensOnlyWithTheServicesLoaded) {
    krvo::TableManager::Instance().EnterSubscribeTableHandler.Raise();
    EXPECT_EQ(Only(), Error(T("MESSAGE_POPUP_CONTENT_OFFLINE")));
    EXPECT_EQ(Scene(), "Config");
    LoginHome();
    CloseAllPopups();
    krvo::TableManager::Instance().EnterSubscribeTableHandler.Raise();
    EXPECT_EQ(Scene(), "Lobby");
}

TEST_F(ControllerReactions, TableErrorsShowTheirMessage) {
    // The title is a text key that goes through T in the comparison, while the content is finished
    // text, because the money message has an amount filled in.
    struct Case {
        krvo::TableError type;
        std::string name;
        std::string title;
        std::string content;
    };
    const std::string money =
        engine::text::ReplaceAll(T("MESSAGE_POPUP_CONTENT_NOT_ENOUGH_MONEY_JOIN_TABLE"), "[CHIP]",
                                 krvo::ChipHelper::FormatChip(50'000));
    // Two kinds stand apart: TableFull opens a ConfirmPopup instead of a MessagePopup, and
    // NotEnoughMoney is the one text that uses the 50'000 sent with the error. NoVariant and
    // ExistsTable have no text of their own and share the unknown error.
    for (const Case& c : std::vector<Case>{
             {krvo::TableError::NotEnoughMoney, "MessagePopup", "MESSAGE_POPUP_TITLE_ERROR", money},
             {krvo::TableError::NotEnoughTable, "MessagePopup", "MESSAGE_POPUP_TITLE_ERROR",
              T("MESSAGE_POPUP_CONTENT_NOT_ENOUGH_TABLE")},
             {krvo::TableError::InActive, "MessagePopup", "MESSAGE_POPUP_TITLE_ERROR",
              T("MESSAGE_POPUP_CONTENT_TABLE_INACTIVE")},
             {krvo::TableError::TableNotFound, "MessagePopup", "MESSAGE_POPUP_TITLE_ERROR",
              T("MESSAGE_POPUP_CONTENT_TABLE_NOT_FOUND")},
             {krvo::TableError::SameIP, "MessagePopup", "MESSAGE_POPUP_TITLE_ERROR",
              T("table_join_error_same_ip")},
             {krvo::TableError::TableFull, "ConfirmPopup", "MESSAGE_POPUP_TITLE_ERROR",
              T("table_join_error_full")},
             {krvo::TableError::NoVariant, "MessagePopup", "MESSAGE_POPUP_TITLE_ERROR",
              T("MESSAGE_POPUP_CONTENT_UNKNOWN")},
             {krvo::TableError::ExistsTable, "MessagePopup", "MESSAGE_POPUP_TITLE_ERROR",
              T("MESSAGE_POPUP_CONTENT_UNKNOWN")}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The loading overlay is open before the error arrives, as during a join. Only() then
        // proves that the error also closed it, since two open popups would fail the count.
        krvo::LoadingPopup::ShowPopup(true);
        krvo::TableManager::Instance().JoinTableErrorHandler.Raise(
            krvo::TableErrorMessage{12, static_cast<int32_t>(c.type), 50'000});
        EXPECT_EQ(Only(), (Shown{c.name, T(c.title), c.content}));
        CloseAllPopups();
    }
}

TEST_F(ControllerReactions, NotEnoughMoneyOffersTheChipShop) {
    controller->ShowNotEnoughMoney();
    EXPECT_EQ(Only(), (Shown{"MessagePopup", T("MESSAGE_POPUP_TITLE_MESSAGE"),
                             T("MESSAGE_POPUP_CONTENT_NOT_ENOUGH_MONEY")}));
    ClickOnTop("PopupView/OkeButton");
    EXPECT_EQ(Open().back().name, "ShopPopup");
}

TEST_F(ControllerReactions, AnErrorCodeWithoutTextShowsItsKey) {
    // The code is put behind "message_error_" and looked up. With no such text the key comes back
    // as it is, so the expected content is the plain key and not a call to T.
    controller->ShowErrorMessage("nothing_like_this");
    EXPECT_EQ(Only(), Error("message_error_nothing_like_this"));
}

TEST_F(ControllerReactions, ARoomJoinErrorHidesTheOverlayAndShowsTheUnknownError) {
    // The room layer comes with the first scene, before the controller subscribes to it.
    auto* rooms = &engine::CreateObject("Rooms").AddComponent<krvo::RealtimeRoomController>();
    // The fixture's controller was made before the room layer existed, so it is replaced. The
    // frame between destroying and creating matters: a second controller made while the first
    // still stands would lose to it.
    engine::Destroy(controller->Object());
    Frame();
    controller = &engine::CreateObject("Controller").AddComponent<KRVO_Controller>();
    Frame();
    rooms->OnBeginJoinRoomHandler.Raise();
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"LoadingPopup"});
    rooms->OnJoinRoomErrorHandler.Raise(int16_t{7});
    EXPECT_EQ(Only(), Error(T("MESSAGE_POPUP_CONTENT_UNKNOWN")));
}

}  // namespace
}  // namespace controllertest

namespace controllertest {
namespace {

// Every test here starts in the lobby with a controller that is subscribed to the room layer, and
// raises the room events on that layer by hand.
class ControllerRooms : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // The room layer comes with the first scene, before the controller subscribes to it.
        rooms = &engine::CreateObject("Rooms").AddComponent<krvo::RealtimeRoomController>();
        engine::Destroy(controller->Object());
        Frame();
        controller = &engine::CreateObject("Controller").AddComponent<KRVO_Controller>();
        Frame();
        controller->GotoLobby();
    }

    // Not owned here: the component belongs to the "Rooms" object it was added to.
    krvo::RealtimeRoomController* rooms = nullptr;
};

TEST_F(ControllerRooms, JoiningADiceRoomOpensItsSceneAndOtherGamesOnlyHidePopups) {
    // The order counts. "poker" comes first, while the lobby from the set-up is still current, so
    // a scene that stays "Lobby" shows that no route was taken. The message opened in each round
    // proves that joining hides popups in both cases.
    for (const auto& [gameType, scene] : std::vector<std::pair<std::string, std::string>>{
             {"poker", "Lobby"}, {"baucua", "BauCuaInGame"}}) {
        SCOPED_TRACE(gameType);
        krvo::MessagePopup::ShowPopup("t", "c");
        rooms->OnJoinedRoomHandler.Raise({"room-1", 6, gameType, "chip"});
        EXPECT_TRUE(Open().empty());
        EXPECT_EQ(Scene(), scene);
    }
    krvo::MessagePopup::ShowPopup("t", "c");
    rooms->OnLeavedRoomHandler.Raise({"room-1", 6, "baucua", "chip"});
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(Scene(), "Home");
}

TEST_F(ControllerRooms, ALostConnectionInARoomLeavesItAndGoesHome) {
    controller->GotoBauCuaHome();
    // Set by hand in place of a join. The disconnect has to clear it, and starting from BauCuaHome
    // makes the arrival at "Home" a real change of scene.
    rooms->IsInGame = true;
    krvo::RealtimeManager::DisconnectHandler.Raise();
    EXPECT_FALSE(rooms->IsInGame);
    EXPECT_EQ(Scene(), "Home") << "through the controller's own room-left reaction";
}

TEST_F(ControllerReactions, AJoinedTableOpensTheTableSceneHalfASecondLater) {
    krvo::TableManager::Instance().JoinTableHandler.Raise();
    EXPECT_TRUE(controller->IsLoaddingScene());
    engineLoop->Advance(0.6);
    EXPECT_EQ(Scene(), "InGame_2");
}

TEST_F(ControllerReactions, AVipChangeOpensTheVipPopupThreeSecondsLater) {
    krvo::AccountManager::Instance().OnVipUpdateHandler.Raise();
    // The waits fall on both sides of the three seconds: nothing at 2.9, the popup by 3.1.
    engineLoop->Advance(2.9);
    EXPECT_TRUE(Open().empty());
    engineLoop->Advance(0.2);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"VipPopup"});
}

TEST_F(ControllerReactions, ADeletedAccountLogsOutAndSaysSoAfterTheLoginScreen) {
    LoginHome();
    controller->LogoutByDeletedAccount();
    engineLoop->Advance(3.1);
    EXPECT_EQ(Scene(), "Login");
    // The message must not open together with the login screen: at 3.1 seconds the scene is there
    // without a popup, and half a second later the message stands over it.
    EXPECT_TRUE(Open().empty());
    engineLoop->Advance(0.5);
    EXPECT_EQ(Only(),
              (Shown{"MessagePopup", T("message_title"), T("message_deleted_account_completed")}));
}

TEST_F(ControllerReactions, ComingBackFromTheBackgroundLeavesTheWorldChatOnceLoggedIn) {
    server->ClearReceived();
    engineLoop->Pause(false);
    Settle();
    EXPECT_EQ(ReceivedEvents("global_chat_leave"), 0u);
    LoginHome();
    // Cleared again after the login, so that nothing sent while logging in is counted and the
    // final 1 comes from the return alone.
    server->ClearReceived();
    engineLoop->Pause(true);
    Settle();
    EXPECT_EQ(ReceivedEvents("global_chat_leave"), 0u) << "not when it goes to the background";
    engineLoop->Pause(false);
    Settle();
    EXPECT_EQ(ReceivedEvents("global_chat_leave"), 1u);
}

// The controller's subscriptions to the long-lived managers end with it: a copy that loses to the
// first one leaves none behind, and once the first is gone an event reaches nothing of it (the
// sanitizer catches a call into the destroyed controller).
TEST_F(ControllerReactions, TheControllersSubscriptionsEndWithIt) {
    krvo::TableManager& table = krvo::TableManager::Instance();
    // Other objects may subscribe to the same handlers, so the counts are compared with this
    // starting point and not with fixed numbers. The two ASSERTs also keep the later "- 1" from
    // wrapping round, as a size_t would at zero.
    const size_t logins = krvo::RealtimeManager::LoginHandler.Count();
    const size_t leaves = table.LeaveTableHandler.Count();
    ASSERT_GT(logins, 0u);
    ASSERT_GT(leaves, 0u);

    engine::CreateObject("Copy").AddComponent<KRVO_Controller>();
    Frame();
    EXPECT_EQ(KRVO_Controller::Instance(), controller);
    EXPECT_EQ(krvo::RealtimeManager::LoginHandler.Count(), logins);
    EXPECT_EQ(table.LeaveTableHandler.Count(), leaves);

    engine::Destroy(controller->Object());
    // The component goes with its object, so the fixture's pointer is cleared before the frame and
    // nothing can use it afterwards.
    controller = nullptr;
    Frame();
    EXPECT_EQ(KRVO_Controller::Instance(), nullptr);
    EXPECT_EQ(krvo::RealtimeManager::LoginHandler.Count(), logins - 1);
    EXPECT_EQ(table.LeaveTableHandler.Count(), leaves - 1);
    const std::string scene = Scene();
    table.LeaveTableHandler.Raise();
    krvo::RealtimeManager::LoginHandler.Raise(true);
    krvo::RealtimeManager::DisconnectHandler.Raise();
    EXPECT_EQ(Scene(), scene);
}

}  // namespace
}  // namespace controllertest
