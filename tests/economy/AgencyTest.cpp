// The agency through the whole app against the local backends: an account the backend marks
// agency logs in to "Agency", and its transfer and history popups are driven by taps and typing
// through the event system.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/Database.h"
#include "devserver/webservice/TransactionLog.h"
#include "economy/AgencyInfoBox.h"
#include "economy/AgencySatisticsBox.h"
#include "economy/AgencyTransactionItem.h"
#include "economy/AgencyTransactionsPopup.h"
#include "economy/AgencyTransferPopup.h"
#include "economy/AgencyView.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "screens/ScreenWorld.h"
#include "ui/boxes/ChipBox.h"
#include "ui/boxes/GemBox.h"

namespace {

using krvo::AgencyTransferPopup;
using krvo::BasePopup;

// Fixture that signs in twice. The base start creates an ordinary account, SetUp then marks it as
// an agency and writes its balances in the backend's store, and the restart logs in again so that
// the app reads all of that from the start. A second account stands by as the receiver, and tests
// compare the screen with the store through Balances.
class AgencyWorld : public screentest::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        agencyId = MyId();
        // Level 3 and rate 0.05 are what the info box later shows as "3" and "5%". They have to be
        // written before RestartApp, because the login is what routes the account to the agency
        // screen.
        devserver::AccountProfiles(web->Store().Db()).SetAgency(agencyId, true, 3, 0.05);
        SetBalances(agencyId, startChips, startGems);
        receiverId = web->Store().CreateAccount("receiver-device", {}, "", "Receiver").id;
        SetBalances(receiverId, 100, 1);
        // The next start logs in by itself and lands on the agency screen.
        RestartApp();
        // A fatal failure inside SetUp makes gtest skip the test body, so no test runs against a
        // half-loaded screen. The scene name alone is not enough: the next wait also needs the
        // AgencyView object to exist.
        ASSERT_TRUE(RunUntil([] { return Scene() == "Agency"; })) << "stuck on " << Scene();
        ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<krvo::AgencyView>(); }));
        Settle();
    }

    // Writes the row straight into the backend's table, past the app. SetUp calls it before the
    // restart, so the login picks the values up.
    void SetBalances(const std::string& id, int64_t chips, int64_t gems) {
        devserver::Database& db = web->Store().Db();
        // Kept in a named local so that it lives to the end of the function and covers both
        // preparing and running the statement.
        auto lock = db.Lock();
        devserver::Statement s(db, "UPDATE accounts SET chips = ?2, gems = ?3 WHERE id = ?1");
        s.Bind(1, id).Bind(2, chips).Bind(3, gems).Run();
    }
    // Reads the backend's own record, not the client's copy, as chips first and gems second. The
    // id must belong to an existing account, since the result is dereferenced unchecked.
    std::pair<int64_t, int64_t> Balances(const std::string& id) {
        auto account = web->Store().AccountById(id);
        return {account->chips, account->gems};
    }
    // A missing path is a non-fatal failure and gives an empty string, so the remaining checks
    // still run. An object that is found must carry a Text component.
    static std::string TextAt(const std::string& path) {
        engine::SceneObject* object = krvo::UiDriver::Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetComponent<engine::Text>()->GetText() : "";
    }
    // Taps a button of the agency screen.
    ::testing::AssertionResult TapScreen(const std::string& name) {
        krvo::UiTap tap = driver.Tap("Agency/" + name);
        // Returned instead of asserted here, so that each caller chooses between ASSERT_TRUE and
        // EXPECT_TRUE and the driver's reason still reaches the test's output.
        if (!tap)
            return ::testing::AssertionFailure() << tap.failure;
        Settle(1);
        return ::testing::AssertionSuccess();
    }
    // Enter on the focused field ends its editing.
    void EndEdit() {
        // Posting only queues the key for the event system; the Settle after it gives the app time
        // to handle it before the test reads the popup's values.
        engine::Input::Post(
            engine::InputEvent::OfKey(engine::InputKind::KeyDown, engine::Key::Enter));
        Settle(1);
    }
    // Gives null when the popup is not shown or is of another class, because dynamic_cast yields
    // null for both. Callers assert on it before use.
    AgencyTransferPopup* OpenTransfer() {
        EXPECT_TRUE(TapScreen("TransferButton"));
        return dynamic_cast<AgencyTransferPopup*>(Shown(AgencyTransferPopup::NAME_POPUP));
    }
    // Fills the popup's fields by typing, taps the transfer button and returns what it answers:
    // the message text, or "(confirm)" when it asks for confirmation (left open).
    std::string Send(BasePopup& popup, const std::string& id, const std::string& chip,
                     const std::string& gem) {
        EXPECT_TRUE(Type(popup, "IdInputField", id));
        EXPECT_TRUE(Type(popup, "ChipInputField", chip));
        EXPECT_TRUE(Type(popup, "GemInputField", gem));
        EXPECT_TRUE(Tap(popup, "TransactionButton"));
        Settle();
        // The confirmation is looked for before a message is taken, as a press ends in one or the
        // other. For example 250000 chips within the balance gives "(confirm)", while 0 chips and
        // 0 gems give the text of the no-currency error. After "(confirm)" the caller must answer
        // with Confirm before sending again.
        for (BasePopup* open : Popups().ActivePopups())
            if (open->PopupName == "ConfirmPopup")
                return "(confirm)";
        return TakeMessage();
    }

    // SetUp reads these, and gtest constructs the whole fixture before calling SetUp, so a derived
    // fixture can change them in its constructor.
    int64_t startChips = 1'000'000;
    int64_t startGems = 50;
    std::string agencyId, receiverId;
};

TEST_F(AgencyWorld, TheScreenShowsTheAgencyAndFollowsItsAccount) {
    // The list of scenes visited shows the route as well as the goal: an agency goes from the
    // login directly to its own screen and never passes Home.
    EXPECT_EQ(scenes, (std::vector<std::string>{"Config", "Login", "Agency"})) << "not home";
    EXPECT_EQ(TextAt("Agency/AgencyInfoBox/LevelText"),
              engine::text::ReplaceAll(T("agency_level"), "[LEVEL]", "3"));
    // The labels are searched for the figure instead of compared whole, because the words around
    // it are localised.
    EXPECT_NE(TextAt("Agency/AgencyInfoBox/BonusText").find("5%"), std::string::npos);
    EXPECT_NE(TextAt("Agency/AgencyInfoBox/NumberTransferAgencyText").find("0"), std::string::npos);
    EXPECT_NE(TextAt("Agency/AgencyInfoBox/NameText")
                  .find(krvo::AccountManager::Instance().MyAccount.name),
              std::string::npos);
    EXPECT_NE(TextAt("Agency/AgencyInfoBox/IdBox/Text").find(agencyId), std::string::npos);
    auto* chips = krvo::UiDriver::Find("Agency/AgencySatisticsBox/ChipBox/Value")
                      ->GetComponent<krvo::ChipBox>();
    auto* gems = krvo::UiDriver::Find("Agency/AgencySatisticsBox/GemBox/Value")
                     ->GetComponent<krvo::GemBox>();
    // These are startChips and startGems as SetUp stored them, so the boxes show what the login
    // delivered.
    EXPECT_EQ(chips->Chip(), 1'000'000);
    EXPECT_EQ(gems->Gem(), 50);

    // A transfer made through the popup: the backend moves it, the pushed balances and the
    // counted transfer show on the screen.
    AgencyTransferPopup* popup = OpenTransfer();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Send(*popup, receiverId, "250000", "20"), "(confirm)");
    Confirm(true);
    EXPECT_EQ(TakeMessage(), T("agency_transaction_completed"));
    EXPECT_TRUE(Popups().IsActive(AgencyTransferPopup::NAME_POPUP)) << "stays open";
    // The agency goes from 1,000,000 to 750,000 chips and from 50 to 30 gems. The receiver goes
    // from 100 to 250,100 and from 1 to 21. Both sides move by exactly the typed amounts, so the
    // 0.05 bonus plays no part in these figures.
    EXPECT_EQ(Balances(agencyId), std::make_pair(int64_t{750'000}, int64_t{30}));
    EXPECT_EQ(Balances(receiverId), std::make_pair(int64_t{250'100}, int64_t{21}));
    // The store is already right at this point, but the screen follows pushed balances that may
    // come some frames later, hence a wait and not a plain comparison. Both values must match in
    // the same frame.
    ASSERT_TRUE(RunUntil([&] { return chips->Chip() == 750'000 && gems->Gem() == 30; }));
    EXPECT_NE(TextAt("Agency/AgencyInfoBox/NumberTransferAgencyText").find("1"), std::string::npos);
    EXPECT_EQ(krvo::AccountManager::Instance().MyAccount.agency.numberTransferAgency, 1.0f);
}

// Walks the screen's buttons in one session. Each popup is closed before the next tap, and the
// logout confirmation is the one left open, to be accepted at the end.
TEST_F(AgencyWorld, EachButtonOpensItsPopupAndLogoutLeavesForTheLogin) {
    const struct {
        const char* button;
        const char* popup;
        // Support and logout both open "ConfirmPopup", so the popup's name cannot tell them apart
        // and the title has to. Null skips the title check.
        const char* title;  // a confirmation's title key
    } cases[] = {
        {"TransferButton", "AgencyTransferPopup", nullptr},
        {"HistoryButton", "AgencyTransactionsPopup", nullptr},
        {"InboxButton", "InboxPopup", nullptr},
        {"ShopButton", "ShopPopup", nullptr},
        {"SupportButton", "ConfirmPopup", "confirm_support_title"},
        {"LogoutButton", "ConfirmPopup", "confirm_logout_title"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(TapScreen(c.button));
        BasePopup* popup = Shown(c.popup);
        ASSERT_NE(popup, nullptr);
        if (c.title) {
            EXPECT_EQ(Widget(*popup, "Title")->GetComponent<engine::Text>()->GetText(), T(c.title));
        }
        // The logout row must stay last: its confirmation is still open after the loop for
        // Confirm(true), and would be in the way of a further row's tap.
        if (std::string(c.button) != "LogoutButton")
            CloseAll();
    }
    Confirm(true);
    ASSERT_TRUE(RunUntil([] { return Scene() == "Login"; })) << Scene();
}

// The same agency with only 10 chips and 5 gems, so that small typed amounts can reach or pass the
// balances. Setting them in the constructor puts them in place before SetUp writes them to the
// backend.
class AgencyChecks : public AgencyWorld {
protected:
    AgencyChecks() {
        startChips = 10;
        startGems = 5;
    }
};

TEST_F(AgencyChecks, TheTransferChecksStopAtTheFirstFailureInTheirOrder) {
    AgencyTransferPopup* popup = OpenTransfer();
    ASSERT_NE(popup, nullptr);
    struct Case {
        const char* what;
        std::string id, chip, gem;
        const char* key;  // null: the confirmation is asked
        // What the popup's chip and gem must hold after the press, also when the transfer is
        // refused.
        int64_t chipRead, gemRead;
    };
    // Several rows break more than one rule, and the key they expect fixes the order: id, missing
    // currency, negative amount, gems, chips. With 1000000 chips and 10 gems against balances of
    // 10 and 5 both are too high, and the gem error wins. The last row spends exactly 10 and 5, so
    // an amount equal to the balance is allowed.
    const Case cases[] = {
        {"a 4-character id, whatever the amounts", "1234", "5", "1", "agency_error_no_input_id", 5,
         1},
        {"no chips and negative gems: check 2 before 3", receiverId, "0", "-5",
         "agency_error_no_input_currency", 0, -5},
        {"chips and negative gems", receiverId, "100", "-5", "agency_error_negative_currency", 100,
         -5},
        {"too many gems and chips: gems first", receiverId, "1000000", "10",
         "agency_error_no_enough_gem", 1'000'000, 10},
        {"too many chips", receiverId, "11", "0", "agency_error_no_enough_chip", 11, 0},
        {"letters only read as 0", receiverId, "abc", "0", "agency_error_no_input_currency", 0, 0},
        {"beyond int64 reads as 0, not wrapped", receiverId, "99999999999999999999", "0",
         "agency_error_no_input_currency", 0, 0},
        {"all within the balances", receiverId, "10", "5", nullptr, 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One popup serves all rows, so this also shows that a refusal leaves it usable and that
        // values from an earlier row do not linger.
        const std::string answer = Send(*popup, c.id, c.chip, c.gem);
        EXPECT_EQ(answer, c.key ? T(c.key) : "(confirm)");
        // Checked on refused rows too: the fields are read into the popup before the checks
        // decide, so even the short id "1234" leaves chip at 5 and gem at 1.
        EXPECT_EQ(popup->chip, c.chipRead);
        EXPECT_EQ(popup->gem, c.gemRead);
        EXPECT_EQ(Widget(*popup, "ChipBox/Value")->GetComponent<krvo::ChipBox>()->Chip(),
                  c.chipRead);
        // Declining closes the confirmation without a transfer, which the unchanged balances after
        // the loop rely on.
        if (!c.key)
            Confirm(false);
        Settle();
    }
    EXPECT_EQ(Balances(agencyId), std::make_pair(int64_t{10}, int64_t{5})) << "nothing was sent";
}

// Amounts reach the popup in two ways, when a field's editing ends and when the transfer button is
// pressed. The test makes the two disagree, so that an amount remembered from the earlier edit
// would be noticed.
TEST_F(AgencyWorld, WhatIsSentIsWhatTheFieldsHoldWhenPressed) {
    AgencyTransferPopup* popup = OpenTransfer();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Type(*popup, "IdInputField", receiverId));
    ASSERT_TRUE(Type(*popup, "ChipInputField", "5000"));
    EndEdit();
    ASSERT_TRUE(Type(*popup, "GemInputField", "3"));
    EndEdit();
    // Ending the edit is enough to update the popup; nothing has been pressed yet.
    EXPECT_EQ(popup->chip, 5000);
    EXPECT_EQ(popup->gem, 3);
    // Changed without ending its editing (the keyboard still up): the press reads it.
    Widget(*popup, "ChipInputField")->GetComponent<engine::InputField>()->SetText("700");
    ASSERT_TRUE(Tap(*popup, "TransactionButton"));
    // 700 and not the 5000 committed earlier, already before the confirmation is answered.
    EXPECT_EQ(Widget(*popup, "ChipBox/Value")->GetComponent<krvo::ChipBox>()->Chip(), 700);
    Confirm(true);
    EXPECT_EQ(TakeMessage(), T("agency_transaction_completed"));
    // The receiver gets 100 + 700 = 800 chips and 1 + 3 = 4 gems, and the agency keeps 1,000,000 -
    // 700 = 999,300 and 50 - 3 = 47. Had the old amount been sent, the receiver would hold 5,100.
    EXPECT_EQ(Balances(receiverId), std::make_pair(int64_t{800}, int64_t{4}));
    EXPECT_EQ(Balances(agencyId), std::make_pair(int64_t{999'300}, int64_t{47}));
}

// The refusals here come after the confirmation, unlike those of the amount checks, which come
// instead of it. That is why each Send must first answer "(confirm)".
TEST_F(AgencyWorld, RefusalsShowTheirLocalisedTextAndMoveNothing) {
    AgencyTransferPopup* popup = OpenTransfer();
    ASSERT_NE(popup, nullptr);
    const struct {
        const char* what;
        std::string id;
        const char* key;
    } cases[] = {
        {"the agency's own id, refused before sending", agencyId, "agency_error_same_id"},
        {"an unknown receiver, refused by the backend", "nobody-here",
         "agency_error_user_not_exists"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Send(*popup, c.id, "10", "0"), "(confirm)");
        Confirm(true);
        EXPECT_EQ(TakeMessage(), T(c.key));
    }
    // The backend's own word on who is an agency.
    devserver::AccountProfiles(web->Store().Db()).SetAgency(agencyId, false, 0, 0);
    ASSERT_EQ(Send(*popup, receiverId, "10", "0"), "(confirm)");
    Confirm(true);
    EXPECT_EQ(TakeMessage(), T("agency_error_not_agency"));
    // Three confirmed attempts of 10 chips each leave the balances as SetUp wrote them, and none
    // is counted as a transfer.
    EXPECT_EQ(Balances(agencyId), std::make_pair(int64_t{1'000'000}, int64_t{50}));
    EXPECT_EQ(krvo::AccountManager::Instance().MyAccount.agency.numberTransferAgency, 0.0f);
}

// Opens the history twice, first without any rows and then with rows written directly to the
// backend's log, so that the list can be compared with known data.
TEST_F(AgencyWorld, TheHistoryListsTheAgencysRowsNewestFirst) {
    ASSERT_TRUE(TapScreen("HistoryButton"));
    auto* empty = dynamic_cast<krvo::AgencyTransactionsPopup*>(
        Shown(krvo::AgencyTransactionsPopup::NAME_POPUP));
    ASSERT_NE(empty, nullptr);
    // The loading mark goes away once the answer has been handled. Without this wait the
    // empty-list checks could pass merely because nothing had arrived yet.
    ASSERT_TRUE(RunUntil([&] { return !Widget(*empty, "LoadingObject")->ActiveSelf(); }));
    EXPECT_TRUE(Widget(*empty, "NoDataObject")->ActiveSelf());
    EXPECT_TRUE(empty->Items().empty());
    CloseAll();

    devserver::Database& db = web->Store().Db();
    // The first number is the balance and the second the change: 1'500 and 500 are expected on
    // screen as "1,500" and "+500". The row for the receiver must be filtered out, which is why
    // the wait below expects three items and not four.
    devserver::TransactionLog::Write(db, agencyId, "CHIP", 1'500, 500, "in");
    devserver::TransactionLog::Write(db, agencyId, "GEM", 8, -1'200, "out");
    devserver::TransactionLog::Write(db, agencyId, "TICKET", 2, 2, "other");
    devserver::TransactionLog::Write(db, receiverId, "CHIP", 9, 9, "not the agency's");
    ASSERT_TRUE(TapScreen("HistoryButton"));
    auto* popup = dynamic_cast<krvo::AgencyTransactionsPopup*>(
        Shown(krvo::AgencyTransactionsPopup::NAME_POPUP));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(RunUntil([&] { return popup->Items().size() == 3; }));
    EXPECT_FALSE(Widget(*popup, "LoadingObject")->ActiveSelf());
    EXPECT_FALSE(Widget(*popup, "NoDataObject")->ActiveSelf());
    // The expected rows stand in the reverse of the order written above. A currency that is
    // neither CHIP nor GEM, here TICKET, shows neither icon.
    const struct {
        const char* change;
        const char* currency;
        const char* log;
        bool chipIcon, gemIcon;
    } lines[] = {
        {"+2", "2", "other", false, false},
        {"-1,200", "8", "out", false, true},
        {"+500", "1,500", "in", true, false},
    };
    const auto items = popup->Items();
    // Only the shape can be checked, because the time comes from the moment of writing.
    // regex_match needs the whole text to fit, so extra characters would fail.
    const std::regex date(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        engine::SceneObject& row = items[i]->Object();
        auto text = [&](const char* name) {
            return row.FindChild(name)->GetComponent<engine::Text>()->GetText();
        };
        EXPECT_EQ(text("CurrecyChangeText"), lines[i].change);
        EXPECT_EQ(text("CurrecyText"), lines[i].currency);
        EXPECT_EQ(text("LogText"), lines[i].log);
        EXPECT_TRUE(std::regex_match(text("DateText"), date)) << text("DateText");
        EXPECT_EQ(row.FindChild("ChipIcon")->ActiveSelf(), lines[i].chipIcon);
        EXPECT_EQ(row.FindChild("GemIcon")->ActiveSelf(), lines[i].gemIcon);
    }
    // The rows above cover a plus and a minus sign; zero is tested on the static function because
    // none of them has a zero change.
    EXPECT_EQ(krvo::AgencyTransactionItem::ChangeText(0), "0") << "zero has no sign";
}

// Needs no app, as ParseAmount is static. The whole text must be one number: outer spaces and a
// single sign are accepted, while "12abc" is not cut to 12 and "1,000" reads as 0 although the
// history prints amounts with commas. INT64_MAX is kept and one more gives 0, neither clamped nor
// wrapped.
TEST(AgencyAmounts, AFieldReadsADecimalInt64OrZero) {
    const struct {
        const char* text;
        int64_t value;
    } cases[] = {
        {"1000", 1000},
        {" 42 ", 42},
        {"+7", 7},
        {"-5", -5},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", 0},
        {"-9223372036854775809", 0},
        {"99999999999999999999", 0},
        {"", 0},
        {"abc", 0},
        {"12abc", 0},
        {"1,000", 0},
        {"1.5", 0},
        {"+-5", 0},
        {"++5", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgencyTransferPopup::ParseAmount(c.text), c.value) << "'" << c.text << "'";
}

}  // namespace
