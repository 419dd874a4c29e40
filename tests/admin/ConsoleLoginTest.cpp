// The staff console through its own scenes against the real local backend: the login and its
// dialogs, the configuration copy, the controller's single instance, a player's account
// refused by every admin operation, and the wire form of the admin service's requests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ConsoleWorld.h"
#include "admin/BO_AdminService.h"
#include "admin/BO_ConfigService.h"
#include "devserver/webservice/AdminGate.h"
#include "devserver/webservice/ServiceBooks.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace consoletest {
namespace {

using krvo::BO_AdminService;
using Service = krvo::BO_AdminService;

// LogInToHome gets a test past the login, LastSent reads what the backend received, and Answer
// turns a service call with callbacks into a value that can be compared.
class ConsoleLoginTest : public ConsoleWorld {
protected:
    // Logs in and waits for "BO_Home" and its greeting.
    void LogInToHome(const std::string& user, const std::string& password) {
        LogIn(user, password);
        // A failed ASSERT_TRUE here ends only this helper; the calling test still goes on.
        ASSERT_TRUE(RunUntil([] { return Scene() == krvo::BO_AppController::HOME_SCENE; }))
            << "stuck on " << Scene();
        // The greeting is taken here so that a test's own TakeMessage does not receive it.
        auto greeting = TakeMessage();
        ASSERT_TRUE(greeting);
        EXPECT_EQ(greeting->title, "Thông báo");
        EXPECT_EQ(greeting->content, "Đăng nhập thành công!!!");
    }

    // The text of the last frame the backend received of that event key (or request class).
    Json LastSent(const std::string& key) {
        // Stays null when nothing matches. A later match replaces an earlier one, so the newest
        // frame wins. The request class counts only for frames without an event key, which is how
        // ".ConfigRequest" is found.
        Json found;
        for (const auto& frame : web->Received())
            if (frame.eventKey == key || (frame.eventKey.empty() && frame.requestClass == key))
                found = Json::parse(frame.text);
        return found;
    }

    // Waits until the service's call has answered either way.
    template <class Call>
    std::optional<std::string> Answer(Call call) {
        // The result is empty after success and holds the error code after a failure. If neither
        // callback comes, the expectation below fails but the result is still empty. Both
        // callbacks write to locals of this function, so they have to run before it returns, which
        // is what the wait is for.
        bool done = false;
        std::optional<std::string> error;
        call([&] { done = true; },
             [&](const std::string& code) {
                 error = code;
                 done = true;
             });
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return error;
    }
};

TEST_F(ConsoleLoginTest, AStaffLoginLoadsTheConfigurationAndOpensHome) {
    MakeAccount("boss@example.com", "boss-pass", true);
    // The configuration must be empty before the login, or the checks below could pass on a copy
    // that was already loaded.
    EXPECT_FALSE(krvo::BO_ConfigService::Instance().ShopConf);
    LogInToHome("boss@example.com", "boss-pass");
    const auto& config = krvo::BO_ConfigService::Instance();
    ASSERT_TRUE(config.ShopConf);
    ASSERT_EQ(config.ShopConf->shops.size(), 5u);
    EXPECT_EQ(config.ShopConf->shops[0].id, "chip_1");
    ASSERT_EQ(config.ShopConf->gemShops.size(), 3u);
    EXPECT_EQ(config.ShopConf->gemShops[2].id, "gem_3");
    EXPECT_TRUE(config.AppConf && config.RealtimeConf && config.VersionConf && config.BonusConfig &&
                config.GlobalChatConf && config.LevelConf && config.LuckyTicketConfig &&
                config.InGameGiftConfig);
    EXPECT_FALSE(config.LevelConf->levels.empty());
    // The configuration request asked for the whole configuration.
    EXPECT_FALSE(LastSent(".ConfigRequest").contains("shortCode"));
    // The home scene holds the tools' areas.
    for (const char* area : {"AccountTool", "RightColumn/AdsTool", "RightColumn/GiftCodeTool",
                             "RightColumn/SaleOffTool", "RightColumn/InboxTool",
                             "RightColumn/GlobalChatTool", "RightColumn/BauCuaTool"})
        EXPECT_NE(krvo::UiDriver::Find(std::string("BO_Home/") + area), nullptr) << area;
}

TEST_F(ConsoleLoginTest, ARefusedLoginShowsTheErrorCodeAndStaysOnTheLogin) {
    MakeAccount("boss@example.com", "boss-pass", true);
    struct Case {
        const char* user;
        const char* password;
        const char* code;
    };
    // A wrong password, an unknown user and an empty form each give their own code; with both
    // fields empty it is the user name that is reported. Every round takes its dialog, so the next
    // attempt does not read an old one.
    for (const Case& c : {Case{"boss@example.com", "wrong-pass", "password_not_correct"},
                          Case{"nobody@example.com", "boss-pass", "user_not_exists"},
                          Case{"", "", "invalid_userName"}}) {
        SCOPED_TRACE(c.user);
        LogIn(c.user, c.password);
        auto dialog = TakeMessage();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->title, "lỗi");
        EXPECT_EQ(dialog->content, c.code);
        EXPECT_EQ(Scene(), krvo::BO_AppController::LOGIN_SCENE);
    }
    // The view stays usable: the right password goes through.
    LogInToHome("boss@example.com", "boss-pass");
}

TEST_F(ConsoleLoginTest, ASecondControllerRemovesItselfWithoutLoadingTheLoginAgain) {
    krvo::BO_AppController* first = krvo::BO_AppController::Instance();
    ASSERT_NE(first, nullptr);
    std::vector<std::string> loads;
    // Registered before the copy exists, so that a load it starts does not go unnoticed.
    krvo::SceneLoader::OnLoadSceneCompletedHandler.Add(
        [&](const std::string& name) { loads.push_back(name); });
    engine::SceneObject& copy = engine::CreateObject("SecondController");
    copy.AddComponent<krvo::BO_AppController>();
    // The copy needs some time to start and remove itself; the checks below would mean little if
    // they ran at once.
    Settle(5);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(krvo::BO_AppController::Instance(), first);
    EXPECT_EQ(krvo::UiDriver::Find("SecondController"), nullptr);
}

// A player's account logs in to the console (the console keeps no list of rights), and then
// every operation is refused by the backend with "not_allowed", changing nothing.
TEST_F(ConsoleLoginTest, APlayerLogsInButEveryOperationIsRefused) {
    const std::string me = MakeAccount("player@example.com", "player-pass", false);
    const std::string target = MakeAccount("target@example.com", "target-pass", false);
    LogInToHome("player@example.com", "player-pass");
    // A copy by value, so it keeps the old balances, name, ban and password hash for the
    // comparison with the record read after all the calls.
    const devserver::AccountRecord before = *web->Store().AccountById(target);
    Service& s = Service::Instance();
    const std::vector<krvo::PackageData> packages{{100, "CHIP", ""}};
    krvo::AdsService::Ads ad;
    ad.shortCode = "promo";
    using Done = std::function<void()>;
    using Fail = krvo::BaseServiceManager::ErrorCallback;
    // Gives service methods of different shapes one form, taking a success and a failure callback,
    // so that one loop can run them through Answer. Methods that deliver a result get a small
    // lambda that drops it and reports success. An operation added to this table is covered by the
    // loop, and the audit count below follows the table's size.
    const std::vector<std::pair<const char*, std::function<void(Done, Fail)>>> calls = {
        {"list",
         [&](Done d, Fail f) {
             s.GetNewsUser(
                 "DATE", [d](auto&) { d(); }, f);
         }},
        {"search name",
         [&](Done d, Fail f) {
             s.SearchName(
                 "tar", [d](auto&) { d(); }, f);
         }},
        {"get",
         [&](Done d, Fail f) {
             s.GetAccount(
                 target, [d](auto&) { d(); }, f);
         }},
        {"chip",
         [&](Done d, Fail f) {
             s.Account_ChangeChip(target, 500, true, true, 5, d, f);
         }},
        {"gem",
         [&](Done d, Fail f) {
             s.Account_ChangeGem(target, 5, true, true, 5, d, f);
         }},
        {"rename",
         [&](Done d, Fail f) {
             s.Account_ChangeName(target, "Renamed", d, f);
         }},
        {"chat",
         [&](Done d, Fail f) {
             s.GlobalChat_SendAll("hello everyone!", d, f);
         }},
        {"chat ban",
         [&](Done d, Fail f) {
             s.GlobalChat_Ban(target, 2, d, f);
         }},
        {"ban status",
         [&](Done d, Fail f) {
             s.System_BanStatus(
                 target, [d](auto&, auto&) { d(); }, f);
         }},
        {"message",
         [&](Done d, Fail f) {
             s.System_SendMessageSystem(target, "c", "m", true, d, f);
         }},
        {"ban",
         [&](Done d, Fail f) {
             s.System_Ban(target, "x", 259'200'000'000, d, f);
         }},
        {"info",
         [&](Done d, Fail f) {
             s.System_PlayerInfo(
                 target, [d](auto&) { d(); }, f);
         }},
        {"reset",
         [&](Done d, Fail f) {
             s.System_ResetPassword(
                 target, [d](auto&) { d(); }, f);
         }},
        {"sale",
         [&](Done d, Fail f) {
             s.Shop_Sale_Add("chip_1", 50, 2, d, f);
         }},
        {"inbox",
         [&](Done d, Fail f) {
             s.Inbox_Send(target, "title", "msg", packages, d, f);
         }},
        {"inbox all",
         [&](Done d, Fail f) {
             s.Inbox_SendAll("title", "msg", packages, d, f);
         }},
        {"ads",
         [&](Done d, Fail f) {
             s.Ads_All([d](auto&) { d(); }, f);
         }},
        {"ads add",
         [&](Done d, Fail f) {
             s.Ads_Add(ad, d, f);
         }},
        {"ads update",
         [&](Done d, Fail f) {
             s.Ads_Update(ad, d, f);
         }},
        {"ads delete",
         [&](Done d, Fail f) {
             s.Ads_Delete("promo", d, f);
         }},
        {"leaderboard",
         [&](Done d, Fail f) {
             s.Leaderboard_Remove("topchip", target, d, f);
         }},
        {"codes",
         [&](Done d, Fail f) {
             s.GiftCode_CreateCode(
                 3, 2, packages, [d](auto&) { d(); }, f);
         }},
        {"global code",
         [&](Done d, Fail f) {
             s.GiftCode_CreateGlobalCode("KRVO26", 2, packages, d, f);
         }},
        {"transactions",
         [&](Done d, Fail f) {
             s.Transaction_GetTransactions(
                 target, 0, 50, [d](auto&) { d(); }, f);
         }},
        {"dice lock",
         [&](Done d, Fail f) {
             s.BauCua_LockBauCua(2, d, f);
         }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // Success would come back as an empty optional, which does not equal "not_allowed", so an
        // operation that is let through fails under its own name.
        EXPECT_EQ(Answer(call), "not_allowed");
    }
    const devserver::AccountRecord after = *web->Store().AccountById(target);
    EXPECT_EQ(after.chips, before.chips);
    EXPECT_EQ(after.gems, before.gems);
    EXPECT_EQ(after.name, before.name);
    EXPECT_EQ(after.bannedUntilMs, before.bannedUntilMs);
    EXPECT_EQ(after.passwordHash, before.passwordHash);
    // No stored value means that the refused dice lock, the last call in the table, left nothing
    // behind.
    EXPECT_FALSE(web->Store().Value("baucua_unlock_at"));
    // One row per call, and one for the house-ad list that loads itself as home opens.
    const Json audit = devserver::AdminGate::AuditRows(web->Store());
    // With the 25 calls above this makes 26 rows. Another admin request made while home opens
    // would change the extra one.
    ASSERT_EQ(audit.size(), calls.size() + 1);
    for (const Json& row : audit) {
        // Refused calls are recorded under the account that made them, not under the target.
        EXPECT_EQ(row["staffId"], me);
        EXPECT_EQ(row["outcome"], "not_allowed");
    }
}

TEST_F(ConsoleLoginTest, TheServiceSendsExactAmountsAndPagesAndRaisesTheAdEvents) {
    MakeAccount("boss@example.com", "boss-pass", true);
    const std::string target = MakeAccount("target@example.com", "target-pass", false);
    LogInToHome("boss@example.com", "boss-pass");
    Service& s = Service::Instance();

    // 16,777,217 is 2^24 + 1, the smallest positive whole number a 32-bit float cannot hold; it
    // would turn into 16,777,216. Finding the exact value both in the request and in the store
    // shows that the amount does not pass through such a float on its way.
    EXPECT_EQ(Answer([&](auto d, auto f) {
                  s.Account_ChangeChip(target, 16'777'217, false, false, 0, d, f);
              }),
              std::nullopt);
    EXPECT_EQ(LastSent("admin_account_chip_change")["chipChange"], 16'777'217);
    // Equal to the change itself, so the new account began with no chips.
    EXPECT_EQ(web->Store().AccountById(target)->chips, 16'777'217);
    EXPECT_EQ(
        Answer([&](auto d, auto f) { s.Account_ChangeChip(target, -500, false, false, 0, d, f); }),
        std::nullopt);
    const Json minus = LastSent("admin_account_chip_change");
    // A deduction travels as a negative change, and the flags and points are sent even when they
    // are false or zero.
    EXPECT_EQ(minus["chipChange"], -500);
    EXPECT_EQ(minus["isShop"], false);
    EXPECT_EQ(minus["isVip"], false);
    EXPECT_EQ(minus["vipPoint"], 0);

    std::vector<Service::Transaction> rows;
    EXPECT_EQ(Answer([&](auto d, auto f) {
                  // Page -3 lies below the first page and goes out as 0. The rows are copied
                  // inside the callback, since it only receives a reference to them.
                  s.Transaction_GetTransactions(
                      target, -3, 50,
                      [&, d](const std::vector<Service::Transaction>& r) {
                          rows = r;
                          d();
                      },
                      f);
              }),
              std::nullopt);
    EXPECT_EQ(LastSent("admin_transaction_get")["page"], 0.0);
    ASSERT_EQ(rows.size(), 2u);
    // The newest change comes first, and each row holds the balance after its change: 16,777,217 -
    // 500 = 16,776,717.
    EXPECT_EQ(rows[0].currencyChange, -500);
    EXPECT_EQ(rows[0].currency, 16'776'717);
    EXPECT_EQ(rows[1].currencyChange, 16'777'217);
    EXPECT_EQ(rows[0].type, "CHIP");

    std::vector<std::string> codes;
    EXPECT_EQ(Answer([&](auto d, auto f) {
                  s.GiftCode_CreateCode(
                      2, 3, {},
                      [&, d](const std::vector<std::string>& c) {
                          codes = c;
                          d();
                      },
                      f);
              }),
              std::nullopt);
    // Without packages the list is still sent, as an empty array. The first argument, 2, is the
    // number of codes that come back.
    EXPECT_EQ(LastSent("admin_gift_code_create")["jsonData"], (Json{{"packages", Json::array()}}));
    EXPECT_EQ(codes.size(), 2u);

    // The ad events carry what was sent, after the callback.
    std::vector<std::string> heard;
    // Both subscriptions are declared after the vector their handlers write to, so they are
    // destroyed before it.
    engine::ScopedSubscription added = s.OnAds_AddHandler.Subscribe(
        [&](const krvo::AdsService::Ads& a) { heard.push_back("add " + a.shortCode); });
    engine::ScopedSubscription deleted = s.OnAds_DetetedHandler.Subscribe(
        [&](const std::string& code) { heard.push_back("delete " + code); });
    krvo::AdsService::Ads ad;
    ad.shortCode = "promo_1";
    ad.name = "Promo";
    ad.link = "https://krvo.example/p";
    ad.imageLink = "https://krvo.example/p.png";
    EXPECT_EQ(Answer([&](auto d, auto f) {
                  s.Ads_Add(
                      ad,
                      [&, d] {
                          heard.push_back("callback");
                          d();
                      },
                      f);
              }),
              std::nullopt);
    EXPECT_EQ(Answer([&](auto d, auto f) { s.Ads_Delete("promo_1", d, f); }), std::nullopt);
    // The second deletion of the same ad fails and must raise no event, which is why only one
    // "delete promo_1" is expected below.
    EXPECT_EQ(Answer([&](auto d, auto f) { s.Ads_Delete("promo_1", d, f); }), "ads_not_found");
    // The order matters: the caller's own callback runs before the event reaches the subscribers.
    // The deletions were called without a recording callback, so only the event of the successful
    // one appears.
    EXPECT_EQ(heard, (std::vector<std::string>{"callback", "add promo_1", "delete promo_1"}));

    // An error without a code reaches the caller as the whole error document.
    web->SetScript("admin_baucua_set_open", [](const Json&) -> std::optional<Json> {
        // This scripted reply stands in for the backend's own answer to the event. It has a
        // "reason" but no code, and the bold tags in it serve the dialog check further down.
        return Json{{"error", {{"reason", "<b>down</b>"}}}};
    });
    const auto document = Answer([&](auto d, auto f) { s.BauCua_LockBauCua(1, d, f); });
    ASSERT_TRUE(document);
    EXPECT_EQ(Json::parse(*document), (Json{{"reason", "<b>down</b>"}}));
    // Shown in a console dialog, the document reads as sent: no markup is taken from it.
    krvo::BO_MessagePopup::ShowPopup("error", *document);
    krvo::PopupController* popups = krvo::PopupController::Instance();
    ASSERT_TRUE(RunUntil([&] { return popups->IsActive(krvo::BO_MessagePopup::NAME_POPUP); }));
    Settle();
    const engine::Text* content = popups->GetLastPopup()
                                      ->Object()
                                      .FindChild("PopupView/Content")
                                      ->GetComponent<engine::Text>();
    // The displayed text is compared, not the text that was set: if markup were applied, the bold
    // tags would be missing from it.
    EXPECT_EQ(content->DisplayedText(), *document);
}

TEST_F(ConsoleLoginTest, AResetPasswordReachesTheCallerButNoLog) {
    MakeAccount("boss@example.com", "boss-pass", true);
    const std::string target = MakeAccount("lost@example.com", "old-pass", false);
    LogInToHome("boss@example.com", "boss-pass");
    // Every line, debug ones included, of both the console and the backend.
    const engine::LogLevel level = engine::Log::Level();
    engine::Log::SetLevel(engine::LogLevel::Debug);
    engine::LogCapture log;
    std::string password;
    EXPECT_EQ(Answer([&](auto d, auto f) {
                  Service::Instance().System_ResetPassword(
                      target,
                      [&, d](const std::string& p) {
                          password = p;
                          d();
                      },
                      f);
              }),
              std::nullopt);
    engine::Log::SetLevel(level);
    // An empty password would make the log check meaningless, so the test stops here in that case.
    ASSERT_FALSE(password.empty());
    EXPECT_FALSE(log.Contains(password));
    // Resetting the password must not leave the account banned. The callback receives the account
    // ban and the chat ban, and only the first is kept.
    Service::BanStatus status;
    EXPECT_EQ(Answer([&](auto d, auto f) {
                  Service::Instance().System_BanStatus(
                      target,
                      [&, d](const Service::BanStatus& b, const Service::BanChatStatus&) {
                          status = b;
                          d();
                      },
                      f);
              }),
              std::nullopt);
    EXPECT_FALSE(status.isBan);
}

}  // namespace
}  // namespace consoletest
