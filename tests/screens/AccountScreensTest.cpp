// The account popups in the whole app against both local backends, tapped and typed through the
// UI driver: the input checks, registration, link, password change, deletion and report, and
// what happens when the backend is gone or a reply comes after its popup closed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screens/ScreenWorld.h"

namespace {

using screentest::BasePopup;
using screentest::PopupController;
using AccountScreens = screentest::ScreenWorld;

// One refusal: the popup to open, what to type into it and the key of the expected message, which
// the test turns into text with T before comparing.
struct CheckCase {
    const char* popup;
    // May be shorter than the list of inputs: LoginUserPopup gets two texts, and the third path is
    // not typed into.
    std::vector<std::string> fields;  // in the popup's field order
    const char* refusal;
};

TEST_F(AccountScreens, EachInputCheckRefusesWithItsMessageInOrder) {
    const std::vector<std::string> credentials{"UserNameInput", "PassInput", "ConfimPassInput"};
    const std::vector<std::string> change{"PassInput", "NewPassInput", "ConfimPassInput"};
    // Rows with several bad fields show which check comes first: in ChangePasswordPopup a short
    // current password with an empty new one is refused for its length, so the current password is
    // checked in full before the new one. The name-length rows sit one below the limit: abc where
    // abcd passes, abcde where abcdef does.
    const CheckCase cases[] = {
        {"LoginUserPopup", {"", "pass"}, "message_error_user_name_no_input"},
        {"LoginUserPopup", {"user", ""}, "message_error_password_no_input"},
        {"LoginUserPopup", {"abc", "pass"}, "message_error_user_name_length"},
        {"LoginUserPopup", {"abcd", "pas"}, "message_error_password_length"},
        {"RegisterPopup", {"", "", ""}, "message_error_user_name_no_input"},
        {"RegisterPopup", {"abcdef", "", ""}, "message_error_password_no_input"},
        {"RegisterPopup", {"abcdef", "secret", ""}, "message_error_confirm_password_no_input"},
        {"RegisterPopup", {"abcde", "secret", "secret"}, "message_error_user_name_length"},
        {"RegisterPopup", {"abcdef", "secre", "secre"}, "message_error_password_length"},
        {"RegisterPopup",
         {"abcdef", "secret", "secreT"},
         "message_error_confirm_password_not_same"},
        {"LinkAccountPopup", {"abc", "secret", "secret"}, "message_error_user_name_length"},
        {"LinkAccountPopup", {"abcd", "sec", "sec"}, "message_error_password_length"},
        {"ChangePasswordPopup", {"", "", ""}, "message_error_password_no_input"},
        {"ChangePasswordPopup", {"short", "", ""}, "message_error_password_length"},
        {"ChangePasswordPopup", {"secret", "", ""}, "message_error_new_password_no_input"},
        {"ChangePasswordPopup", {"secret", "new12", ""}, "message_error_new_password_length"},
        {"ChangePasswordPopup",
         {"secret", "new123", ""},
         "message_error_confirm_password_no_input"},
        {"ChangePasswordPopup",
         {"secret", "new123", "new124"},
         "message_error_confirm_password_not_same"},
        // A guest remembers no password, so any current one is wrong.
        {"ChangePasswordPopup", {"secret", "new123", "new123"}, "message_error_password_no_same"},
    };
    for (const auto& c : cases) {
        const std::string name = c.popup;
        // LoginUserPopup is shown for a remember slot, so it needs an account; the others open by
        // name with no arguments.
        if (name == "LoginUserPopup") {
            krvo::LoginUserPopup::ShowPopup(
                krvo::RememberAccountService::Instance().GetRememberAccount(
                    krvo::RememberAccountService::RememberId::remember_1));
        } else {
            krvo::account_popup::Open(name, {});
        }
        BasePopup* popup = Shown(name);
        ASSERT_NE(popup, nullptr) << name;
        const auto& paths = name == "ChangePasswordPopup" ? change : credentials;
        for (size_t i = 0; i < c.fields.size(); ++i) {
            ASSERT_TRUE(Type(*popup, paths[i], c.fields[i])) << name;
        }
        // RegisterPopup and LinkAccountPopup both call theirs RegisterButton.
        const char* button = name == "LoginUserPopup"        ? "LoginButton"
                             : name == "ChangePasswordPopup" ? "ChangeButton"
                                                             : "RegisterButton";
        ASSERT_TRUE(Tap(*popup, button)) << name;
        EXPECT_EQ(TakeMessage(), T(c.refusal)) << name << " " << c.refusal;
        EXPECT_TRUE(Popups().IsActive(name)) << "the popup stays open";
        // A refused popup stays open, so it has to go before the next row shows its own.
        CloseAll();
    }
}

// Calls CheckInput directly, with no popup shown. It returns nothing when the input is accepted
// and otherwise the message key. The limits differ: login and link take four characters for name
// and password, registration takes six.
TEST_F(AccountScreens, TheChecksAcceptTheShortestLengthsEachPopupTakes) {
    using krvo::ChangePasswordPopup;
    EXPECT_EQ(krvo::LoginUserPopup::CheckInput("abcd", "pass"), std::nullopt);
    EXPECT_EQ(krvo::RegisterPopup::CheckInput("abcdef", "secret", "secret"), std::nullopt);
    EXPECT_EQ(krvo::LinkAccountPopup::CheckInput("abcd", "pass", "pass"), std::nullopt);
    EXPECT_EQ(krvo::LinkAccountPopup::CheckInput("ậậậậ", "ươươ", "ươươ"), std::nullopt)
        << "characters, not bytes";
    // Five such characters are more than six bytes in UTF-8, so a limit counted in bytes would
    // accept this name.
    EXPECT_EQ(krvo::RegisterPopup::CheckInput("ậậậậậ", "secret", "secret"),
              "message_error_user_name_length");
    // The last argument is the remembered password that the first one has to match; the two in the
    // middle are the new password and its confirmation.
    EXPECT_EQ(ChangePasswordPopup::CheckInput("secret", "new123", "new123", "secret"),
              std::nullopt);
    // The name reason is enough without a comment, but a comment that is given needs ten
    // characters, so nine are refused even with a reason chosen.
    EXPECT_EQ(krvo::ReportPopup::CheckInput({"NAME"}, ""), std::nullopt);
    EXPECT_EQ(krvo::ReportPopup::CheckInput({"NAME"}, "123456789"),
              "message_error_report_comment_length");
    EXPECT_EQ(krvo::ReportPopup::CheckInput({"CHAT"}, "1234567890"), std::nullopt);
    EXPECT_EQ(krvo::ReportPopup::CheckInput({}, ""), "message_error_report_no_choose");
}

TEST_F(AccountScreens, RegisterLogsTheNewAccountInAndRemembersItWithNoPasswordInThePreferences) {
    // Registration makes a new account, so the id must change, whereas linking below keeps it.
    const std::string guest = MyId();
    RegisterThroughTaps("Newcomer1", "pw-Ödön-42");
    EXPECT_NE(MyId(), guest);
    auto& slots = krvo::RememberAccountService::Instance();
    const auto slot = slots.FindByUsername("Newcomer1");
    ASSERT_TRUE(slot.has_value());
    // The slot gives the password back in clear, while the searches below demand that the raw
    // bytes of the preferences do not contain it.
    EXPECT_EQ(slot->password, "pw-Ödön-42");
    EXPECT_EQ(Controller().AppData().userData.username, "Newcomer1");
    EXPECT_EQ(PreferenceBytes().find("pw-Ödön-42"), std::string::npos);
    // Looks for the start alone, up to the Ö, whose UTF-8 bytes are C3 96. A copy of the password
    // that was cut or escaped after that point would slip past the full search above but not past
    // this one.
    EXPECT_EQ(PreferenceBytes().find("pw-\xC3\x96"), std::string::npos);
}

TEST_F(AccountScreens, RegisteringATakenNameShowsTheServersCodeAndUnlocks) {
    // The first registration takes the name. The second one meets the local length checks with
    // secret2, so its refusal comes from the server.
    RegisterThroughTaps("taken01", "secret1");
    krvo::RegisterPopup::ShowPopup();
    auto* reg = dynamic_cast<krvo::RegisterPopup*>(Shown(krvo::RegisterPopup::NAME_POPUP));
    ASSERT_NE(reg, nullptr);
    SendCredentials(*reg, "taken01", "secret2", "secret2");
    // Both lock checks stand before TakeMessage, because once the server's refusal has been shown
    // the popup is unlocked again.
    EXPECT_TRUE(reg->Busy()) << "locked while the request is out";
    EXPECT_FALSE(Widget(*reg, "RegisterButton")->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_EQ(TakeMessage(), T("message_error_user_name_existed"));
    EXPECT_FALSE(reg->Busy());
    EXPECT_TRUE(Widget(*reg, "RegisterButton")->GetComponent<engine::Button>()->IsInteractable());
}

TEST_F(AccountScreens, LinkKeepsTheGuestsIdAndChipsAndLogsInWithTheNewLogin) {
    const std::string guest = MyId();
    const int64_t chips = krvo::AccountManager::Instance().MyAccount.chip;
    krvo::LinkAccountPopup::ShowPopup();
    auto* link = dynamic_cast<krvo::LinkAccountPopup*>(Shown(krvo::LinkAccountPopup::NAME_POPUP));
    ASSERT_NE(link, nullptr);
    SendCredentials(*link, "linker", "secret9", "secret9");
    EXPECT_TRUE(link->Busy());
    EXPECT_EQ(TakeMessage(), T("link_popup_link_complete"));
    // The login type is waited for first: the guest session may still be at home and connected,
    // and the second wait alone could then end too early.
    ASSERT_TRUE(RunUntil([] { return LoginType() == 6; }));
    ASSERT_TRUE(RunUntil(HomeAndConnected));
    EXPECT_EQ(MyId(), guest);
    EXPECT_EQ(krvo::AccountManager::Instance().MyAccount.chip, chips);
    EXPECT_TRUE(krvo::RememberAccountService::Instance().FindByUsername("linker").has_value());
}

TEST_F(AccountScreens, AfterAChangeOnlyTheNewPasswordLogsIn) {
    RegisterThroughTaps("changer", "first-1");
    krvo::ChangePasswordPopup::ShowPopup();
    auto* change =
        dynamic_cast<krvo::ChangePasswordPopup*>(Shown(krvo::ChangePasswordPopup::NAME_POPUP));
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(Type(*change, "PassInput", "first-1"));
    ASSERT_TRUE(Type(*change, "NewPassInput", "second-2"));
    ASSERT_TRUE(Type(*change, "ConfimPassInput", "second-2"));
    ASSERT_TRUE(Tap(*change, "ChangeButton"));
    EXPECT_TRUE(change->Busy());
    EXPECT_EQ(TakeMessage(), T("message_change_password_complete"));
    EXPECT_FALSE(Popups().IsActive(krvo::ChangePasswordPopup::NAME_POPUP));
    // The change has to reach both the running app's data and the remember slot, or a later login
    // from either would send the old password.
    EXPECT_EQ(Controller().AppData().userData.password, "second-2");
    EXPECT_EQ(krvo::RememberAccountService::Instance().FindByUsername("changer")->password,
              "second-2");

    // Logs in through the manager, without a popup. The optional stays empty until one of the
    // callbacks runs, which lets RunUntil tell a missing reply from a refusal; both return false,
    // but the missing reply also records a failure.
    auto tryLogin = [&](const std::string& password) {
        std::optional<bool> ok;
        krvo::AuthenticationManager::Instance().TLoginUserName(
            "changer", password, [&] { ok = true; }, [&](const krvo::QxData&) { ok = false; });
        EXPECT_TRUE(RunUntil([&] { return ok.has_value(); }));
        return ok.value_or(false);
    };
    EXPECT_FALSE(tryLogin("first-1"));
    EXPECT_TRUE(tryLogin("second-2"));
}

TEST_F(AccountScreens, DeleteEmptiesTheSlotsOfTheNameAndTheNextLoginOffersTheRestore) {
    RegisterThroughTaps("leaver", "secret5");
    // From here the test is the player: no guest login at the login scene.
    engine::Destroy(engine::FindObjectOfType<krvo::HeadlessPlayer>()->Object());
    auto& slots = krvo::RememberAccountService::Instance();
    ASSERT_TRUE(slots.FindByUsername("leaver").has_value());
    // Kept to show at the end that the restore gives back the same account and not a new one.
    const std::string id = MyId();
    krvo::DeleteAccoutPopup::ShowPopup();
    auto* del = dynamic_cast<krvo::DeleteAccoutPopup*>(Shown(krvo::DeleteAccoutPopup::NAME_POPUP));
    ASSERT_NE(del, nullptr);
    ASSERT_TRUE(Tap(*del, "DeleteButton"));
    // The button leads to a question, and the popup is expected to be busy once that is confirmed.
    Confirm(true);
    EXPECT_TRUE(del->Busy());
    ASSERT_TRUE(RunUntil([] { return Scene() == "Login"; }));
    EXPECT_FALSE(slots.FindByUsername("leaver").has_value());
    EXPECT_EQ(TakeMessage(), T("message_deleted_account_completed"));

    // Logging in again with the deleted login shows the pending-deletion notice.
    Controller().TLoginUserName("leaver", "secret5");
    BasePopup* notice = Shown("MessageTempleDeleteAccountPopup");
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(Tap(*notice, "RestoreButton"));
    Confirm(true);
    EXPECT_EQ(TakeMessage(), T("message_restore_account_completed"));
    // The login is sent a second time now that the deletion is undone; reaching home instead of
    // the notice shows that the restore took effect.
    Controller().TLoginUserName("leaver", "secret5");
    ASSERT_TRUE(RunUntil(HomeAndConnected));
    EXPECT_EQ(MyId(), id);
}

TEST_F(AccountScreens, TheRememberSwitchDecidesWhetherALoginFillsItsSlotAndTheTypedKeys) {
    using Id = krvo::RememberAccountService::RememberId;
    using krvo::RememberAccountService;
    RegisterThroughTaps("switcher", "secret1");
    auto& slots = RememberAccountService::Instance();
    // Registration has filled remember_1, which leaves remember_2 and remember_3 for the logins
    // below.
    ASSERT_EQ(slots.FindByUsername("switcher")->id, "remember_1");
    // Takes the way through the popups: the list, a slot, the typed login and the button. A failed
    // ASSERT in here leaves the lambda, not the test.
    auto loginFrom = [&](Id id, bool remember) {
        krvo::RememberPopup::ShowPopup();
        BasePopup* list = Shown(krvo::RememberPopup::NAME_POPUP);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(Tap(*list, RememberAccountService::Name(id)));
        BasePopup* login = Shown(krvo::LoginUserPopup::NAME_POPUP);
        ASSERT_NE(login, nullptr);
        // The switch starts on, so the single tap below turns it off.
        EXPECT_TRUE(Widget(*login, "RememberToggle")->GetComponent<engine::Toggle>()->IsOn());
        ASSERT_TRUE(Type(*login, "UserNameInput", "switcher"));
        ASSERT_TRUE(Type(*login, "PassInput", "secret1"));
        if (!remember) {
            ASSERT_TRUE(Tap(*login, "RememberToggle"));
        }
        ASSERT_TRUE(Tap(*login, "LoginButton"));
        // The second call starts at home and connected, where the first one ended, so
        // HomeAndConnected alone could hold before the new login is done. That is why the popup's
        // closing is waited for first.
        ASSERT_TRUE(RunUntil([&] { return !Popups().IsActive(krvo::LoginUserPopup::NAME_POPUP); }));
        ASSERT_TRUE(RunUntil(HomeAndConnected));
        EXPECT_FALSE(Popups().IsActive(krvo::RememberPopup::NAME_POPUP));
        CloseAll();
    };
    loginFrom(Id::remember_2, false);
    // With the switch off the slot stays empty and both typed keys read back as empty, even though
    // remember_1 was filled with the same login.
    EXPECT_TRUE(RememberAccountService::CheckEmpty(slots.GetRememberAccount(Id::remember_2)));
    EXPECT_EQ(RememberAccountService::LoadLoginUsername(), "");
    EXPECT_EQ(RememberAccountService::LoadLoginPassword(), "");

    loginFrom(Id::remember_3, true);
    EXPECT_EQ(slots.GetRememberAccount(Id::remember_3).username, "switcher");
    EXPECT_EQ(slots.GetRememberAccount(Id::remember_3).password, "secret1");
    EXPECT_EQ(RememberAccountService::LoadLoginUsername(), "switcher");
    EXPECT_EQ(RememberAccountService::LoadLoginPassword(), "secret1");
    // LoadLoginPassword gives the password back, yet the stored bytes must not hold it in clear.
    EXPECT_EQ(PreferenceBytes().find("secret1"), std::string::npos);

    // The slots show their logins at the next showing.
    krvo::RememberPopup::ShowPopup();
    BasePopup* list = Shown(krvo::RememberPopup::NAME_POPUP);
    ASSERT_NE(list, nullptr);
    // HasData and NoData are the two states of a slot in the list; remember_2 must still show
    // NoData after the login with the switch off.
    EXPECT_TRUE(Widget(*list, "remember_3/HasData")->ActiveSelf());
    EXPECT_EQ(Widget(*list, "remember_3/HasData/Username")->GetComponent<engine::Text>()->GetText(),
              "switcher");
    EXPECT_TRUE(Widget(*list, "remember_2/NoData")->ActiveSelf());
}

TEST_F(AccountScreens, WithNoConnectionEachRequestTakesItsErrorPathAndUnlocks) {
    // The backend is gone and the client holds no session to resume, so nothing can wait
    // for the connection to come back.
    StopBackends();
    krvo::Qorvex::Reset();
    // Waits until the client itself has noticed the loss, so that the requests below start from
    // the logged-out state.
    ASSERT_TRUE(RunUntil([] { return !krvo::KRVO_Controller::Instance()->IsFullLoggedIn(); }));
    const std::string noConnection = T("message_error_no_connection");

    krvo::RegisterPopup::ShowPopup();
    auto* reg = dynamic_cast<krvo::RegisterPopup*>(Shown(krvo::RegisterPopup::NAME_POPUP));
    ASSERT_NE(reg, nullptr);
    SendCredentials(*reg, "offline1", "secret1", "secret1");
    EXPECT_EQ(TakeMessage(), noConnection);
    EXPECT_FALSE(reg->Busy());
    CloseAll();

    krvo::DeleteAccoutPopup::ShowPopup();
    auto* del = dynamic_cast<krvo::DeleteAccoutPopup*>(Shown(krvo::DeleteAccoutPopup::NAME_POPUP));
    ASSERT_NE(del, nullptr);
    ASSERT_TRUE(Tap(*del, "DeleteButton"));
    Confirm(true);
    EXPECT_EQ(TakeMessage(), noConnection);
    EXPECT_FALSE(Popups().IsActive("LoadingPopup")) << "the refusal closed it";
    EXPECT_FALSE(del->Busy());
    CloseAll();

    krvo::account_popup::Open("ReportPopup", engine::Args().Set("account", krvo::Account{}));
    BasePopup* report = Shown("ReportPopup");
    ASSERT_NE(report, nullptr);
    // A reason has to be chosen, or the local check would refuse the report before any request is
    // tried.
    ASSERT_TRUE(Tap(*report, "NameToggle"));
    ASSERT_TRUE(Tap(*report, "ReportButton"));
    EXPECT_EQ(TakeMessage(), noConnection);
}

TEST_F(AccountScreens, AReplyAfterItsPopupClosedTouchesNothing) {
    const std::string guest = MyId();
    krvo::RegisterPopup::ShowPopup();
    BasePopup* reg = Shown(krvo::RegisterPopup::NAME_POPUP);
    ASSERT_NE(reg, nullptr);
    SendCredentials(*reg, "latecomer", "secret1", "secret1");
    // The order matters: the request has been sent by now, and the popup goes before the reply is
    // given time to arrive.
    Popups().HideAnyPopup();  // gone before the reply
    // Lets the reply come in; without this wait the checks below could pass just because nothing
    // had arrived yet.
    Settle(120);
    EXPECT_FALSE(Popups().HasActivePopup());
    EXPECT_EQ(MyId(), guest) << "no login followed";
    EXPECT_EQ(LoginType(), 7);
    EXPECT_FALSE(krvo::RememberAccountService::Instance().FindByUsername("latecomer"));
}

TEST_F(AccountScreens, AReportWithOnlyTheNameReasonAndNoCommentIsSentAndThanked) {
    // Created straight in the backend's store, so the report has an existing target other than the
    // player.
    const auto other = web->Store().CreateAccount(std::nullopt, std::nullopt, "", "Tèo");
    krvo::Account target;
    target.id = other.id;
    // The tags must come out as plain characters instead of turning the name bold.
    target.name = "<b>Tèo</b>";
    krvo::ReportPopup::ShowPopup(target);
    auto* report = dynamic_cast<krvo::ReportPopup*>(Shown(krvo::ReportPopup::NAME_POPUP));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(Widget(*report, "Name")->GetComponent<engine::Text>()->GetText(), "<b>Tèo</b>")
        << "an outside name shows as itself";
    // The refusals are taken one after the other in the same popup: first no reason, then a
    // comment of nine characters, before the report goes through.
    ASSERT_TRUE(Tap(*report, "ReportButton"));
    EXPECT_EQ(TakeMessage(), T("message_error_report_no_choose"));
    ASSERT_TRUE(Tap(*report, "NameToggle"));
    ASSERT_TRUE(Type(*report, "OtherInputField", "123456789"));
    ASSERT_TRUE(Tap(*report, "ReportButton"));
    EXPECT_EQ(TakeMessage(), T("message_error_report_comment_length"));
    // Typing has to replace the old text: if it were appended, the nine characters would remain
    // and be refused again.
    ASSERT_TRUE(Type(*report, "OtherInputField", ""));
    ASSERT_TRUE(Tap(*report, "ReportButton"));
    EXPECT_TRUE(report->Busy()) << "locked while the request is out";
    EXPECT_EQ(TakeMessage(), T("message_report_completed"));
    EXPECT_FALSE(Popups().IsActive(krvo::ReportPopup::NAME_POPUP)) << "closed with the notice";
}

TEST_F(AccountScreens, AReportTheServerRefusesShowsItsCode) {
    krvo::Account me;
    // The player's own id is a target the local check lets pass and the server refuses.
    me.id = MyId();
    krvo::ReportPopup::ShowPopup(me);
    auto* report = dynamic_cast<krvo::ReportPopup*>(Shown(krvo::ReportPopup::NAME_POPUP));
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(Tap(*report, "ChatToggle"));
    ASSERT_TRUE(Tap(*report, "ReportButton"));
    EXPECT_EQ(TakeMessage(), T("message_error_invalid_targetId"));
    EXPECT_FALSE(report->Busy());
}

}  // namespace
