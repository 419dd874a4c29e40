// The console's account tool and account actions, tapped on "BO_Home" against the local web
// service: lists and searches, the detail popup, balance changes, bans, renames, system
// messages, leaderboard removal and the transaction pages, each checked on what the backend
// received or holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "ConsoleToolsWorld.h"
#include "admin/BO_AccountDetailPopup.h"
#include "admin/BO_ListAccountBox.h"
#include "admin/BO_ListAccountBoxItem.h"
#include "admin/BO_TemplateParts.h"
#include "admin/BO_TransactionCurrencyBox.h"
#include "admin/BO_TransactionItem.h"
#include "admin/BO_TransactionPopup.h"
#include "platform/engine/Clock.h"
#include "platform/services/Services.h"
#include "ui/boxes/ChipBox.h"

namespace consoletest {
namespace {

// Ends in a slash, so a widget's name is appended as it is.
const std::string TOOL = "BO_Home/AccountTool/";
// 24 × 60 × 60 × 1000; used to set bans a given number of days ahead.
constexpr int64_t DAY_MS = 86'400'000;

// Drives the account list and opens the popups that the tests work on. A test makes accounts in
// the web store, acts through the UI, waits until a frame was sent or a widget changed, and then
// compares. The helpers use EXPECT, as ASSERT can't be used in a function that returns a value, so
// callers must check returned pointers themselves.
class AccountToolsTest : public ConsoleToolsWorld {
protected:
    // The world goes down while the test's clock still holds; then the system clock comes back, so
    // a clock set or advanced in one test doesn't reach the next.
    void TearDown() override {
        ConsoleToolsWorld::TearDown();
        engine::Clock::UseSystem();
    }

    // Gives an empty list when the scroll isn't there, so a waiting loop can call it at any
    // moment.
    std::vector<krvo::BO_ListAccountBoxItem*> Rows() {
        engine::SceneObject* scroll = krvo::UiDriver::Find(TOOL + "Scroll");
        return scroll != nullptr ? scroll->GetComponent<krvo::BO_ListAccountBox>()->Rows()
                                 : std::vector<krvo::BO_ListAccountBoxItem*>{};
    }
    std::vector<std::string> RowIds() {
        std::vector<std::string> ids;
        for (krvo::BO_ListAccountBoxItem* row : Rows()) {
            ids.push_back(row->Data().Id());
        }
        return ids;
    }
    // Taps a list button; the rows once the list holds that many with wanted in that order.
    std::vector<std::string> List(const std::string& button, size_t count,
                                  const std::vector<std::string>& wanted) {
        // Counted before the tap, so that requests from earlier calls in the same test aren't
        // taken for this one.
        const size_t sent = Sent("admin_account_all").size();
        EXPECT_TRUE(Tap(TOOL + button));
        WaitSent("admin_account_all", sent + 1);
        // The count alone would already hold for the previous list of the same accounts, so the
        // order is awaited too. With an empty wanted, OrderOf gives an empty list and the count
        // alone decides.
        EXPECT_TRUE(RunUntil([&] {
            return Rows().size() == count && OrderOf(RowIds(), wanted) == wanted;
        })) << button
            << ": " << Rows().size() << " rows";
        return RowIds();
    }
    // The ids of wanted, in the order the list shows them.
    static std::vector<std::string> OrderOf(const std::vector<std::string>& shown,
                                            const std::vector<std::string>& wanted) {
        // Ids outside wanted are skipped, so the staff account may stand anywhere: shown {a,
        // staff, b} with wanted {b, a} gives {a, b}, which differs from wanted and keeps the
        // caller waiting.
        std::vector<std::string> order;
        for (const std::string& id : shown) {
            if (std::find(wanted.begin(), wanted.end(), id) != wanted.end()) {
                order.push_back(id);
            }
        }
        return order;
    }
    // Finds the account by id and opens its detail from its row.
    krvo::BO_AccountDetailPopup* OpenDetail(const std::string& id) {
        // The id must have at least four letters or the search sends nothing. The wait is for a
        // list of exactly this one row, so that row 0 below is the right account.
        EXPECT_TRUE(Type(TOOL + "IdInputField", id));
        EXPECT_TRUE(Tap(TOOL + "SearchIdButton"));
        EXPECT_TRUE(RunUntil([&] { return RowIds() == std::vector<std::string>{id}; }));
        // A failed EXPECT above doesn't stop the function, so this keeps Rows()[0] from reading an
        // empty list.
        if (Rows().empty()) {
            return nullptr;
        }
        // The row listens from its start, a frame after it is added.
        Settle(5);
        // Raises the click on the button found from the row itself, without going through a UI
        // path.
        Rows()[0]
            ->Object()
            .FindChild("OpenButton")
            ->GetComponent<engine::Button>()
            ->OnClick.Raise();
        return ShownAs<krvo::BO_AccountDetailPopup>("BO_AccountDetailPopup");
    }
    // The button is looked up inside this detail popup, and the result is whatever popup of that
    // name is then shown.
    krvo::BasePopup* OpenAction(krvo::BasePopup& detail, const std::string& button,
                                std::string_view popup) {
        EXPECT_TRUE(Tap(In(detail, button)));
        return Shown(popup);
    }
};

// Four accounts are listed: the three made here and the staff account. The balances and creation
// times give three different orders, so a list left over from the previous sort can't pass for the
// new one.
TEST_F(AccountToolsTest, ListsComeInTheBackendsOrdersAndAreReplacedWhole) {
    // A second apart, so that the newest is plain.
    engine::Clock::Set(engine::Clock::NowUtcMs() + 1000);
    const std::string rich = MakeAccount("Rich");
    engine::Clock::AdvanceMs(1000);
    const std::string gemmy = MakeAccount("Gemmy");
    engine::Clock::AdvanceMs(1000);
    const std::string newest = MakeAccount("Newest");
    // By chips 900,000 > 50,000 > 1,000 gives rich, newest, gemmy; by gems 700 > 5 > 1 gives
    // gemmy, rich, newest.
    SetBalances(rich, 900'000, 5);
    SetBalances(gemmy, 1'000, 700);
    SetBalances(newest, 50'000, 1);

    List("SortChipButton", 4, {rich, newest, gemmy});
    List("SortGemButton", 4, {gemmy, rich, newest});
    // The test makes no purchases, so nothing sets an order among these accounts and just the
    // count is checked.
    List("SortPurchaseButton", 4, {});
    const std::vector<std::string> byDate = List("RefreshButton", 4, {newest, gemmy, rich});
    EXPECT_EQ(byDate.back(), staffId) << "the oldest account last";
    std::vector<std::string> types;
    for (const Json& frame : Sent("admin_account_all")) {
        types.push_back(frame.value("type", ""));
    }
    // Compares the whole sequence: one request per tap, with the refresh button asking for the
    // date order.
    EXPECT_EQ(types, (std::vector<std::string>{"CHIP", "GEM", "PURCHASE", "DATE"}));
    // The rows show the accounts' own figures.
    krvo::BO_ListAccountBoxItem* row =
        Rows()[static_cast<size_t>(std::find(byDate.begin(), byDate.end(), rich) - byDate.begin())];
    // The row was picked by the position of rich in byDate, which List read from these same rows,
    // so index and account agree.
    EXPECT_EQ(row->Object().FindChild("IdText")->GetComponent<engine::Text>()->GetText(),
              "Id: " + rich);
    EXPECT_EQ(row->Object().FindChild("NameText")->GetComponent<engine::Text>()->GetText(), "Rich");
    EXPECT_EQ(row->Object().FindChild("ChipBox")->GetComponent<krvo::ChipBox>()->Chip(), 900'000);
}

// Thirteen accounts, 12 fillers and the staff account, make a fill long enough for a second list
// to arrive during it.
TEST_F(AccountToolsTest, ANewListStopsAFillStillUnderWay) {
    for (int i = 0; i < 12; ++i) {
        MakeAccount("Filler " + std::to_string(i));
    }
    // Both replies arrive before the first fill has added all its rows.
    ASSERT_TRUE(Tap(TOOL + "SortChipButton"));
    // Tapped without waiting for the first reply; a wait here would let the first fill finish and
    // leave nothing to interrupt.
    ASSERT_TRUE(Tap(TOOL + "SortGemButton"));
    WaitSent("admin_account_all", 2);
    // Waits for at least 13 and then lets more time pass, so that a first fill still adding rows
    // would push the count above 13 before the exact check.
    ASSERT_TRUE(RunUntil([&] { return Rows().size() >= 13; }));
    Settle(30);
    EXPECT_EQ(Rows().size(), 13u) << "one list, not two mixed";
}

// Takes the shortest id on both sides of the limit, then a real id, then a blank and a partial
// name. Checks that nothing was sent come after a Settle, since a request needs time to show up.
TEST_F(AccountToolsTest, IdSearchIsTrimmedAndNeedsFourLettersNameSearchFindsPartOfAName) {
    const std::string target = MakeAccount("Tèo Em");
    // Seven characters with the spaces but three without: the length is judged after trimming, and
    // the trimmed text is written back to the field.
    ASSERT_TRUE(Type(TOOL + "IdInputField", "  abc  "));
    ASSERT_TRUE(Tap(TOOL + "SearchIdButton"));
    Settle(20);
    EXPECT_EQ(
        krvo::UiDriver::Find(TOOL + "IdInputField")->GetComponent<engine::InputField>()->GetText(),
        "abc");
    EXPECT_TRUE(Sent("admin_account_search_id").empty()) << "three letters send nothing";

    // Exactly four letters pass the limit and go to the backend, which knows no such account and
    // answers with an error.
    ASSERT_TRUE(Type(TOOL + "IdInputField", "abcd"));
    ASSERT_TRUE(Tap(TOOL + "SearchIdButton"));
    EXPECT_EQ(WaitSent("admin_account_search_id").value("targetId", ""), "abcd");
    std::string title;
    EXPECT_FALSE(TakeMessage(&title).empty()) << "no such account";
    EXPECT_EQ(title, "Lỗi");

    ASSERT_TRUE(Type(TOOL + "IdInputField", " " + target + " "));
    ASSERT_TRUE(Tap(TOOL + "SearchIdButton"));
    // The second search request of this test; "abcd" was the first, and "abc" never became one.
    EXPECT_EQ(WaitSent("admin_account_search_id", 2).value("targetId", ""), target);
    ASSERT_TRUE(RunUntil([&] { return RowIds() == std::vector<std::string>{target}; }));

    ASSERT_TRUE(Type(TOOL + "NameInputField", "   "));
    ASSERT_TRUE(Tap(TOOL + "SearchNameButton"));
    Settle(20);
    EXPECT_TRUE(Sent("admin_account_search_name").empty()) << "a blank name sends nothing";
    // The leading space is dropped and the inner one stays. "o e" occurs in "Tèo Em" across the
    // gap between the words, and only when case is ignored.
    ASSERT_TRUE(Type(TOOL + "NameInputField", " o e"));
    ASSERT_TRUE(Tap(TOOL + "SearchNameButton"));
    EXPECT_EQ(WaitSent("admin_account_search_name").value("name", ""), "o e");
    ASSERT_TRUE(RunUntil([&] { return RowIds() == std::vector<std::string>{target}; }));
}

// Changes the ban directly in the store and then reloads the badges, so that the display is tested
// apart from the ban popups.
TEST_F(AccountToolsTest, TheDetailShowsTheFiguresTheBanBadgesAndCopiesTheId) {
    // The server's clock stands still, so the time left is exactly what was set.
    const int64_t now = engine::Clock::NowUtcMs();
    engine::Clock::Set(now);
    const std::string target = MakeAccount("Banned One");
    SetBalances(target, 12'345, 67);
    // 5 × DAY_MS / 2 is two and a half days ahead. A half goes to the even neighbour, so the badge
    // says 2; the three and a half days set further down give 4.
    web->Store().SetBan(target, now + 5 * DAY_MS / 2, "cheat");
    krvo::BO_AccountDetailPopup* detail = OpenDetail(target);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(TextOf(*detail, "IdText"), "Id: " + target);
    EXPECT_EQ(TextOf(*detail, "NameText"), "Banned One");
    // A new account has no history, so the six counters are 0; the comparison also fixes their
    // order and the line break after the last.
    EXPECT_EQ(TextOf(*detail, "MoreText"),
              "purchased: 0\nvip: 0\nvipPoint: 0\ngames: 0\nwin: 0\ngemUseds: 0\n");
    // The badge is awaited, not read at once, because the ban status may come after the popup is
    // shown.
    ASSERT_TRUE(RunUntil([&] { return Part(*detail, "BanObject")->ActiveSelf(); }));
    EXPECT_EQ(TextOf(*detail, "BanObject/BanRemainTimeText"), "2 days") << "a half to even";
    EXPECT_FALSE(Part(*detail, "BanChatObject")->ActiveSelf());

    web->Store().SetBan(target, now + 7 * DAY_MS / 2, "cheat");
    // The popup doesn't know that the store changed, so the reload is asked for by hand.
    detail->ReloadBanstatus();
    ASSERT_TRUE(
        RunUntil([&] { return TextOf(*detail, "BanObject/BanRemainTimeText") == "4 days"; }));

    ASSERT_TRUE(Tap(In(*detail, "CopyButton")));
    std::string title;
    EXPECT_EQ(TakeMessage(&title), "Copied to clipboard");
    EXPECT_EQ(title, "Message!!!");
    EXPECT_EQ(platform::Services::Clipboard().GetText(), target);

    // An end time of 0 lifts the ban. The reload hides the badge and leaves its text alone, so
    // ActiveSelf is what tells whether a ban holds.
    web->Store().SetBan(target, 0, "");
    detail->ReloadBanstatus();
    ASSERT_TRUE(RunUntil([&] { return !Part(*detail, "BanObject")->ActiveSelf(); }));
    EXPECT_EQ(TextOf(*detail, "BanObject/BanRemainTimeText"), "4 days") << "the last text stays";
}

// Follows one balance through a loss, a large gain and a refused loss, and then makes a gem change
// on the same account.
TEST_F(AccountToolsTest, AChipChangeIsSentAsTypedAndTheDetailReloads) {
    const std::string target = MakeAccount("Payee");
    SetBalances(target, 1'000, 0);
    krvo::BO_AccountDetailPopup* detail = OpenDetail(target);
    ASSERT_NE(detail, nullptr);
    krvo::BasePopup* change = OpenAction(*detail, "AddChipButton", "BO_AddChipPopup");
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(TextOf(*change, "IdText"), "Id: " + target);
    ASSERT_TRUE(Type(In(*change, "ChipInputField"), "-500"));
    // The box follows the field while typing; nothing has been sent at this point.
    EXPECT_EQ(Part<krvo::ChipBox>(*change, "ChipBox")->Chip(), -500) << "the preview";
    ASSERT_TRUE(Tap(In(*change, "AddButton")));
    const Json sent = WaitSent("admin_account_chip_change");
    EXPECT_EQ(sent.value("targetId", ""), target);
    // The default is a null Json, so a field absent from the frame fails the comparison. A default
    // of 0 or false would let it pass unnoticed in the checks below.
    EXPECT_EQ(sent.value("chipChange", Json()), -500);
    EXPECT_EQ(sent.value("isShop", Json()), false);
    EXPECT_EQ(sent.value("isVip", Json()), false);
    EXPECT_EQ(sent.value("vipPoint", Json()), 0);
    // 1,000 - 500 = 500, read from the backend and not from the screen.
    ASSERT_TRUE(RunUntil([&] { return Chips(target) == 500; }));
    // The handler reloads the detail, which shows the new balance.
    ASSERT_TRUE(WaitSent("admin_account_search_id", 2).is_object());
    // Opening the detail made the first id search, so the second one awaited above is the reload
    // that brings this figure.
    ASSERT_TRUE(RunUntil([&] { return Part<krvo::ChipBox>(*detail, "ChipBox")->Chip() == 500; }));

    // A whole amount beyond a float's exact range arrives exact; the popup stays open.
    ASSERT_TRUE(Type(In(*change, "ChipInputField"), "16777217"));
    ASSERT_TRUE(Tap(In(*change, "AddButton")));
    // 16,777,217 is 2^24 + 1, the first whole number a 32-bit float can't hold; sent through a
    // float it would arrive as 16,777,216.
    EXPECT_EQ(WaitSent("admin_account_chip_change", 2).value("chipChange", Json()), 16'777'217);
    // 500 + 16,777,217 = 16,777,717.
    ASSERT_TRUE(RunUntil([&] { return Chips(target) == 16'777'717; }));

    // A change below 0 is the backend's to refuse.
    ASSERT_TRUE(Type(In(*change, "ChipInputField"), "-99999999"));
    ASSERT_TRUE(Tap(In(*change, "AddButton")));
    std::string title;
    // Taking 99,999,999 from 16,777,717 would leave a negative balance. The request is sent all
    // the same, and the answer is an error with the balance unchanged.
    EXPECT_FALSE(TakeMessage(&title).empty());
    EXPECT_EQ(title, "error");
    EXPECT_EQ(Chips(target), 16'777'717);

    // The chip popup doesn't close after a change, so it is hidden before the gem popup, whose
    // field has the same name, is opened.
    Popups().HidePopup("BO_AddChipPopup");
    Settle();
    krvo::BasePopup* gems = OpenAction(*detail, "AddGemButton", "BO_AddGemPopup");
    ASSERT_NE(gems, nullptr);
    ASSERT_TRUE(Type(In(*gems, "ChipInputField"), "25"));
    ASSERT_TRUE(Tap(In(*gems, "AddButton")));
    EXPECT_EQ(WaitSent("admin_account_gem_change").value("gemChange", Json()), 25);
    ASSERT_TRUE(RunUntil([&] { return Gems(target) == 25; }));
}

// Goes through a refused id, a declined question and a confirmed reset, in that order, so that the
// one request found at the end belongs to the confirmed one.
TEST_F(AccountToolsTest, TheInfoPopupShowsTheLoginAndResetsThePasswordOnce) {
    const std::string target = MakeAccount("Forgetful", "forgetful01", "old-pass-1");
    krvo::BO_AccountDetailPopup* detail = OpenDetail(target);
    ASSERT_NE(detail, nullptr);
    krvo::BasePopup* info = OpenAction(*detail, "PlayerDataButton", "BO_AccountInfoPopup");
    ASSERT_NE(info, nullptr);
    // The login is filled in after the popup opens, so the test waits for it before reading the
    // other fields.
    ASSERT_TRUE(RunUntil([&] { return FieldOf(*info, "UsernameInputField") == "forgetful01"; }));
    EXPECT_EQ(FieldOf(*info, "IdInputField"), target);
    // The id field only gates the buttons.
    ASSERT_TRUE(Type(In(*info, "IdInputField"), "0123456789"));
    ASSERT_TRUE(Tap(In(*info, "ResetPasswordButton")));
    EXPECT_EQ(TakeMessage(), "Please input id");
    ASSERT_TRUE(Type(In(*info, "IdInputField"), target));
    ASSERT_TRUE(Tap(In(*info, "ResetPasswordButton")));
    // Answering no must leave the password alone, so no reset request may have been sent by now.
    Confirm(false);
    EXPECT_TRUE(Sent("admin_system_reset_password").empty());
    // Read before the confirmed reset, to compare with the hash afterwards.
    const std::string oldHash = web->Store().AccountById(target)->passwordHash;
    ASSERT_TRUE(Tap(In(*info, "ResetPasswordButton")));
    Confirm(true);
    EXPECT_EQ(WaitSent("admin_system_reset_password").value("targetId", ""), target);
    // The new password appears in the field when the reply arrives, so the store is read only
    // after that.
    ASSERT_TRUE(RunUntil([&] { return !FieldOf(*info, "PasswordInputField").empty(); }));
    const std::string fresh = FieldOf(*info, "PasswordInputField");
    const std::string newHash = web->Store().AccountById(target)->passwordHash;
    EXPECT_NE(newHash, oldHash);
    // The store keeps a hash, so the shown password is proved by checking it against that hash.
    // This also shows that the console displays the password the backend set.
    EXPECT_TRUE(devserver::WebServiceStore::CheckPassword(fresh, newHash));
    // DisplayText is what the player would see on the screen; in a masked field it would differ
    // from the text.
    EXPECT_EQ(Part<engine::InputField>(*info, "PasswordInputField")->DisplayText(), fresh)
        << "shown so that it can be passed on";
}

// The target is a connected player and not just a stored account, because the test also checks the
// message pushed to that player. The popup is then opened twice more for days that are too large
// and days left empty.
TEST_F(AccountToolsTest, BanForeverSendsTheLongestBanAndThePlayerHearsIt) {
    const std::string target = ConnectPlayer();
    ASSERT_FALSE(target.empty());
    krvo::BO_AccountDetailPopup* detail = OpenDetail(target);
    ASSERT_NE(detail, nullptr);
    krvo::BasePopup* ban = OpenAction(*detail, "BanButton", "BO_BanPopup");
    ASSERT_NE(ban, nullptr);
    EXPECT_EQ(TextOf(*ban, "IdText"), "id:" + target);
    ASSERT_TRUE(Tap(In(*ban, "ForeverButton")));
    // The button only fills in the days; the ban is sent by the separate tap on "BanButton".
    EXPECT_EQ(FieldOf(*ban, "DayTimeInputField"), "3000");
    ASSERT_TRUE(Type(In(*ban, "ContentInputField"), "cheating"));
    ASSERT_TRUE(Tap(In(*ban, "BanButton")));
    const Json sent = WaitSent(".BanPlayerRequest");
    // 3,000 days × 86,400,000 ms = 259,200,000,000 ms. The request carries a length of time and
    // not an end date.
    EXPECT_EQ(sent.value("time", Json()), 259'200'000'000);
    EXPECT_EQ(sent.value("message", ""), "cheating");
    const std::optional<Json> push = PlayerPush("system_player_ban_msg");
    ASSERT_TRUE(push.has_value());
    EXPECT_EQ((*push)["data"].value("messageBan", ""), "cheating");
    EXPECT_EQ(TakeMessage(), "Ban completed");
    // Its OK closed the ban popup and reloaded the badges.
    ASSERT_TRUE(RunUntil([&] { return !Popups().IsActive("BO_BanPopup"); }));
    ASSERT_TRUE(RunUntil([&] { return Part(*detail, "BanObject")->ActiveSelf(); }));
    EXPECT_EQ(TextOf(*detail, "BanObject/BanRemainTimeText"), "3000 days");
    EXPECT_GT(web->Store().AccountById(target)->bannedUntilMs, engine::Clock::NowUtcMs());

    // Days beyond the longest ban go as the longest ban; no days is no ban.
    ban = OpenAction(*detail, "BanButton", "BO_BanPopup");
    ASSERT_NE(ban, nullptr);
    // This many days in milliseconds is about 8.6 × 10^25, far beyond a 64-bit integer, so the
    // limit has to apply before the multiplication. The request then carries the same 3,000 days
    // as above.
    ASSERT_TRUE(Type(In(*ban, "DayTimeInputField"), "999999999999999999"));
    ASSERT_TRUE(Tap(In(*ban, "BanButton")));
    EXPECT_EQ(WaitSent(".BanPlayerRequest", 2).value("time", Json()), 259'200'000'000);
    // The message has to be answered, since its OK is what closes the ban popup before the next
    // one is opened.
    EXPECT_EQ(TakeMessage(), "Ban completed");
    ban = OpenAction(*detail, "BanButton", "BO_BanPopup");
    ASSERT_NE(ban, nullptr);
    ASSERT_TRUE(Type(In(*ban, "DayTimeInputField"), ""));
    ASSERT_TRUE(Tap(In(*ban, "BanButton")));
    // An empty field still sends a request, with a time of 0.
    EXPECT_EQ(WaitSent(".BanPlayerRequest", 3).value("time", Json()), 0);
}

// The chat ban is a request of its own with a badge of its own; the last check makes sure that the
// account badge stays off.
TEST_F(AccountToolsTest, AChatBanShowsItsBadge) {
    const std::string target = MakeAccount("Chatty");
    krvo::BO_AccountDetailPopup* detail = OpenDetail(target);
    ASSERT_NE(detail, nullptr);
    krvo::BasePopup* ban = OpenAction(*detail, "BanChatButton", "BO_BanChatPopup");
    ASSERT_NE(ban, nullptr);
    ASSERT_TRUE(Type(In(*ban, "DayTimeInputField"), "3"));
    ASSERT_TRUE(Tap(In(*ban, "BanButton")));
    const Json sent = WaitSent("admin_global_chat_ban");
    EXPECT_EQ(sent.value("targetId", ""), target);
    // Sent as a number of days, unlike the account ban, which goes in milliseconds.
    EXPECT_EQ(sent.value("dayTime", Json()), 3);
    EXPECT_EQ(TakeMessage(), "Ban completed");
    ASSERT_TRUE(RunUntil([&] { return Part(*detail, "BanChatObject")->ActiveSelf(); }));
    EXPECT_EQ(TextOf(*detail, "BanChatObject/BanChatRemainTimeText"), "3 days");
    EXPECT_FALSE(Part(*detail, "BanObject")->ActiveSelf());
}

// Tests three and four characters, the two sides of the limit, and then follows the new name from
// the store to the detail and the list.
TEST_F(AccountToolsTest, ARenameNeedsFourCharactersAndTheDetailReloads) {
    const std::string target = MakeAccount("Old Name");
    krvo::BO_AccountDetailPopup* detail = OpenDetail(target);
    ASSERT_NE(detail, nullptr);
    krvo::BasePopup* rename = OpenAction(*detail, "ChangeNameButton", "BO_ChangeNamePopup");
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(FieldOf(*rename, "NameInputField"), "Old Name");
    ASSERT_TRUE(Type(In(*rename, "NameInputField"), "Abc"));
    ASSERT_TRUE(Tap(In(*rename, "ChangeButton")));
    EXPECT_EQ(TakeMessage(), "Please input name");
    // Read after the refusal was shown, so the short name has been dealt with by then and was not
    // sent.
    EXPECT_TRUE(Sent("admin_account_name_update").empty());
    ASSERT_TRUE(Type(In(*rename, "NameInputField"), "Abcd"));
    ASSERT_TRUE(Tap(In(*rename, "ChangeButton")));
    EXPECT_EQ(WaitSent("admin_account_name_update").value("name", ""), "Abcd");
    // The waits go one by one through the places the name must reach: the store, the detail popup,
    // the closing of the rename popup and the list row.
    ASSERT_TRUE(RunUntil([&] { return web->Store().AccountById(target)->name == "Abcd"; }));
    ASSERT_TRUE(RunUntil([&] { return TextOf(*detail, "NameText") == "Abcd"; }));
    ASSERT_TRUE(RunUntil([&] { return !Popups().IsActive("BO_ChangeNamePopup"); }));
    // The list may be empty for a moment while it is refilled, so the row count is tested before
    // row 0 is read.
    ASSERT_TRUE(RunUntil([&] { return !Rows().empty() && Rows()[0]->Data().name == "Abcd"; }))
        << "the row follows the detail";
}

TEST_F(AccountToolsTest, TheSystemMessageChecksItsFieldsInOrderAndReachesThePlayer) {
    const std::string target = ConnectPlayer();
    krvo::BO_AccountDetailPopup* detail = OpenDetail(target);
    ASSERT_NE(detail, nullptr);
    krvo::BasePopup* message = OpenAction(*detail, "SendMessageButton", "BO_SendMessageSystem");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(FieldOf(*message, "IdInputField"), target);
    // Each row fills one field more than the row before, so the answer shows which check comes
    // first: with all three empty, the id is the one named.
    const struct {
        const char* id;
        const char* code;
        const char* text;
        const char* answer;
    } checks[] = {
        {"", "", "", "id is null"},
        {"x", "", "", "code is null"},
        {"x", "c", "", "message is null"},
    };
    for (const auto& check : checks) {
        // All three fields are typed again in each round, because the popup opened with the id
        // filled in and keeps what the last round left.
        ASSERT_TRUE(Type(In(*message, "IdInputField"), check.id));
        ASSERT_TRUE(Type(In(*message, "CodeInputField"), check.code));
        ASSERT_TRUE(Type(In(*message, "MessageInputField"), check.text));
        ASSERT_TRUE(Tap(In(*message, "SendButton")));
        EXPECT_EQ(TakeMessage(), check.answer);
    }
    // Counted after the three refusals and before the good message, so it covers just the refused
    // ones.
    EXPECT_TRUE(Sent("admin_system_message_send").empty());
    ASSERT_TRUE(Type(In(*message, "IdInputField"), target));
    // Choosing a prepared code fills in the code and switches the logout on. The last round left
    // the message field empty and nothing is typed there again, so the choice must fill that too
    // for the send to pass its check.
    Part<engine::Dropdown>(*message, "CodeDropdown")->SetValue(1);
    EXPECT_EQ(FieldOf(*message, "CodeInputField"), "reverse_old_login");
    EXPECT_TRUE(Part<engine::Toggle>(*message, "NeedLogoutToggle")->IsOn());
    ASSERT_TRUE(Tap(In(*message, "SendButton")));
    const Json sent = WaitSent("admin_system_message_send");
    EXPECT_EQ(sent.value("code", ""), "reverse_old_login");
    EXPECT_EQ(sent.value("needLogout", Json()), true);
    EXPECT_EQ(TakeMessage(), "send system message completed!!!");
    // The console's own message tells that the request was accepted; the push shows that it
    // reached the connected player.
    const std::optional<Json> push = PlayerPush("system_code_msg");
    ASSERT_TRUE(push.has_value());
    EXPECT_EQ((*push)["data"].value("code", ""), "reverse_old_login");
}

// The "All" choice becomes one request per board, with a single completion message after the last.
TEST_F(AccountToolsTest, LeaderboardAllRemovesFromEachInTurn) {
    const std::string target = MakeAccount("Ranked");
    krvo::BO_AccountDetailPopup* detail = OpenDetail(target);
    ASSERT_NE(detail, nullptr);
    krvo::BasePopup* remove =
        OpenAction(*detail, "RemoveLeaderboardButton", "BO_RemoveLeaderboardPopup");
    ASSERT_NE(remove, nullptr);
    // "All" is the first option and the test never changes the dropdown, so the removal below runs
    // with it.
    EXPECT_EQ(Part<engine::Dropdown>(*remove, "LeaderboardIdsDropdown")->Options(),
              (std::vector<std::string>{"All", "topchip", "topgem", "toplove"}));
    // Replaces the id the popup opened with by one of three letters, which is refused with a
    // message.
    ASSERT_TRUE(Type(In(*remove, "IdInputField"), "abc"));
    ASSERT_TRUE(Tap(In(*remove, "RemoveButton")));
    EXPECT_EQ(TakeMessage(), "Please input userId");
    ASSERT_TRUE(Type(In(*remove, "IdInputField"), target));
    ASSERT_TRUE(Tap(In(*remove, "RemoveButton")));
    EXPECT_EQ(TakeMessage(), "all remove completed!!!");
    std::vector<std::string> boards;
    for (const Json& frame : Sent("admin_leaderboard_user_remove")) {
        boards.push_back(frame.value("leaderboardId", ""));
        EXPECT_EQ(frame.value("targetId", ""), target);
    }
    // Compares content and order: the boards go in the order of the options, without "All" itself.
    EXPECT_EQ(boards, (std::vector<std::string>{"topchip", "topgem", "toplove"}));
}

// Scripts the backend's replies so that the middle board fails, which separates what happens
// before an error from what would come after it.
TEST_F(AccountToolsTest, LeaderboardAllWaitsForEachReplyAndStopsAtTheFirstError) {
    const std::string target = MakeAccount("Ranked");
    // The second board's removal is refused.
    web->SetScript("admin_leaderboard_user_remove", [](const Json& request) -> std::optional<Json> {
        // The error is tied to the board and not to a call count, so the boards before and after
        // it would be answered normally.
        if (request.value("leaderboardId", "") == "topgem") {
            return Json{{"error", {{"code", "board_locked"}}}};
        }
        return Json{{"scriptData", Json::object()}};
    });
    krvo::BO_AccountDetailPopup* detail = OpenDetail(target);
    ASSERT_NE(detail, nullptr);
    krvo::BasePopup* remove =
        OpenAction(*detail, "RemoveLeaderboardButton", "BO_RemoveLeaderboardPopup");
    ASSERT_NE(remove, nullptr);
    // No id is typed here: the popup opened with the account's id, and "All" is the choice it
    // starts with.
    ASSERT_TRUE(Tap(In(*remove, "RemoveButton")));
    std::string title;
    EXPECT_EQ(TakeMessage(&title), "board_locked");
    EXPECT_EQ(title, "Error");
    // Gives a third request or a late completion message time to appear before both are checked to
    // be absent.
    Settle(30);
    std::vector<std::string> boards;
    for (const Json& frame : Sent("admin_leaderboard_user_remove")) {
        boards.push_back(frame.value("leaderboardId", ""));
    }
    // "topgem" is in the list because it was sent and then refused; the run ends with that reply.
    EXPECT_EQ(boards, (std::vector<std::string>{"topchip", "topgem"})) << "toplove never sent";
    EXPECT_FALSE(MessageOpen()) << "no completion after a refusal";
}

// Makes two chip changes through the console so that there is something to page through, checks
// how the rows look, and then tries the page buttons with ordinary and odd input.
TEST_F(AccountToolsTest, TransactionsPageFromTheNewestWithTheirSignedAmounts) {
    const std::string target = MakeAccount("Trader");
    SetBalances(target, 5'000, 0);
    krvo::BO_AccountDetailPopup* detail = OpenDetail(target);
    ASSERT_NE(detail, nullptr);
    // Two changes through the console: +1,000 then 0.
    krvo::BasePopup* change = OpenAction(*detail, "AddChipButton", "BO_AddChipPopup");
    ASSERT_NE(change, nullptr);
    for (const char* amount : {"1000", "0"}) {
        // Taken in each round, so the wait below is for this round's request and not for the one
        // before.
        const size_t before = Sent("admin_account_chip_change").size();
        ASSERT_TRUE(Type(In(*change, "ChipInputField"), amount));
        ASSERT_TRUE(Tap(In(*change, "AddButton")));
        WaitSent("admin_account_chip_change", before + 1);
        // Lets the reply and the reload it causes finish before the next amount is typed or the
        // popup is closed.
        Settle(30);
    }
    Popups().HidePopup("BO_AddChipPopup");
    Settle();
    auto* pages = dynamic_cast<krvo::BO_TransactionPopup*>(
        OpenAction(*detail, "TransactionButton", "BO_TransactionPopup"));
    // The cast gives null both when no popup opened and when it has another type, so this one
    // check covers both.
    ASSERT_NE(pages, nullptr);
    const Json first = WaitSent("admin_transaction_get");
    EXPECT_EQ(first.value("targetId", ""), target);
    // Pages are counted from 0, and opening the popup loads the first one without a tap.
    EXPECT_EQ(first.value("page", Json()), 0);
    EXPECT_EQ(first.value("limit", Json()), 50);
    ASSERT_TRUE(RunUntil([&] { return !pages->Rows().empty(); }));
    // Newest first: find the +1,000 row and, if the backend logs it, the 0 row.
    krvo::BO_TransactionItem* gain = nullptr;
    krvo::BO_TransactionItem* none = nullptr;
    // Rows are recognised by their text and not by position, so further rows in the log don't
    // disturb the test.
    for (krvo::BO_TransactionItem* row : pages->Rows()) {
        const std::string amount = row->Object()
                                       .FindChild("CurrencyChangeBox/CurrencyText")
                                       ->GetComponent<engine::Text>()
                                       ->GetText();
        if (amount == "+1,000") {
            gain = row;
        } else if (amount == "0") {
            none = row;
        }
    }
    // The gain must be there. The row for 0 is optional, so its colour is checked only if it was
    // found.
    ASSERT_NE(gain, nullptr);
    engine::Text* gainText =
        gain->Object().FindChild("CurrencyChangeBox/CurrencyText")->GetComponent<engine::Text>();
    EXPECT_EQ(gainText->GetColor(), krvo::bo_template::ADD);
    EXPECT_TRUE(gain->Object().FindChild("CurrencyChangeBox/ChipNode")->ActiveSelf());
    EXPECT_FALSE(gain->Object().FindChild("CurrencyChangeBox/GemNode")->ActiveSelf());
    // The balance after the change: 5,000 + 1,000 = 6,000.
    EXPECT_EQ(gain->Object().FindChild("CurrentText")->GetComponent<engine::Text>()->GetText(),
              "6,000");
    if (none != nullptr) {
        // A change of 0 has no plus sign and takes the colour of a loss; the gain colour is for
        // amounts above 0.
        EXPECT_EQ(none->Object()
                      .FindChild("CurrencyChangeBox/CurrencyText")
                      ->GetComponent<engine::Text>()
                      ->GetColor(),
                  krvo::bo_template::SUB);
    }

    // On page 0 the button still sends a request, for page 0 again, so the request count goes up
    // though the page doesn't.
    ASSERT_TRUE(Tap(In(*pages, "PrevButton")));
    EXPECT_EQ(WaitSent("admin_transaction_get", 2).value("page", Json()), 0) << "stays at 0";
    EXPECT_EQ(FieldOf(*pages, "PageInputField"), "0");
    ASSERT_TRUE(Tap(In(*pages, "NextButton")));
    EXPECT_EQ(WaitSent("admin_transaction_get", 3).value("page", Json()), 1);
    // Text that isn't a number counts as page 0. The popup was on page 1 before, so the 0 in the
    // request comes from the field and not from the old page.
    ASSERT_TRUE(Type(In(*pages, "PageInputField"), "first"));
    ASSERT_TRUE(Tap(In(*pages, "GotoButton")));
    EXPECT_EQ(WaitSent("admin_transaction_get", 4).value("page", Json()), 0) << "text loads 0";
    ASSERT_TRUE(Type(In(*pages, "PageInputField"), "-3"));
    ASSERT_TRUE(Tap(In(*pages, "GotoButton")));
    EXPECT_EQ(WaitSent("admin_transaction_get", 5).value("page", Json()), 0) << "-3 goes as 0";
    // The request is raised to 0 but the popup keeps the -3 that was typed, so the page it holds
    // and the page it asks for are checked separately.
    EXPECT_EQ(pages->Page(), -3);
}

}  // namespace
}  // namespace consoletest
