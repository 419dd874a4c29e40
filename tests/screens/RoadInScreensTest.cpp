// The login and set-up screens and the start-up notices, tapped against the local backend.
#include <gtest/gtest.h>

#include "foundation/ChatHelper.h"
#include "foundation/KRVO_Model.h"
#include "foundation/LanguageManager.h"
#include "foundation/SceneLoader.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/services/Services.h"
#include "platform/services/UrlOpener.h"
#include "screens/BanPopup.h"
#include "screens/CardStyleView.h"
#include "screens/ConnectErrorPopup.h"
#include "screens/FAQSPopup.h"
#include "screens/LanguagePopup.h"
#include "screens/MessageTempleDeleteAccountPopup.h"
#include "screens/ProvideNamePopup.h"
#include "screens/UpdateNameView.h"
#include "shell/RoadInWorld.h"
#include "support/RecordingUrlOpener.h"
#include "table/TableManager.h"

namespace {

using krvo::LanguageManager;

using testsupport::RecordingUrlOpener;

class RoadInScreens : public apptest::RoadInWorld {
protected:
    std::string AccountName() const {
        return web->Store().AccountById(krvo::AccountManager::Instance().MyAccount.Id())->name;
    }
    // Types once nothing covers the field (a closing popup may still lie over it).
    bool TypeWhenFree(const std::string& path, const std::string& text) {
        return RunUntil([&] { return krvo::UiDriver::CanTap(path).Ok(); }) &&
               ui.Type(path, text).Ok();
    }
    // The message shown on top, then closed by its button.
    std::string TakeMessage() {
        // Its texts are set a frame after it opens.
        if (!RunUntil([] { return !TextAt(PathIn("MessagePopup", "Content")).empty(); })) {
            return "(no message)";
        }
        const std::string content = TextAt(PathIn("MessagePopup", "Content"));
        EXPECT_TRUE(TapInPopup("MessagePopup", "OkeButton"));
        EXPECT_TRUE(RunUntil([] { return Open("MessagePopup") == nullptr; }));
        return content;
    }
};

TEST_F(RoadInScreens, TheNameStepCountsTheTypedTextAndMasksBadWordsBeforeSending) {
    AnswerLanguageAndTerms();
    TapGuestToSetup();
    const std::string guestName = AccountName();
    struct Case {
        const char* typed;
        std::string message;  // empty: accepted
    } refused[] = {
        {"", LanguageManager::Get("PROVIDE_NAME_POPUP_ERROR_INPUT_NAME")},
        {"ab", LanguageManager::Get("PROVIDE_NAME_POPUP_ERROR_INPUT_LENGTH")},
        {"Ân", LanguageManager::Get("PROVIDE_NAME_POPUP_ERROR_INPUT_LENGTH")},
        // Three characters as typed, so it is sent; the backend trims it and refuses it.
        {" ab", LanguageManager::Get("message_error_invalid_name")},
        {"#guest99", LanguageManager::Get("message_error_invalid_name")},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(TypeWhenFree(NAME_STEP + "InputName", c.typed));
        ASSERT_TRUE(TapWhenFree(NAME_STEP + "UpdateButton"));
        EXPECT_EQ(TakeMessage(), c.message);
        EXPECT_EQ(Scene(), "SetupNewPlayer");
        EXPECT_EQ(AccountName(), guestName);
    }
    // The configured bad word, spaced and in mixed case, goes as stars of its length.
    const std::string typed = "B a D w O r D Lan";
    ASSERT_TRUE(TypeWhenFree(NAME_STEP + "InputName", typed));
    ASSERT_TRUE(TapWhenFree(NAME_STEP + "UpdateButton"));
    ASSERT_TRUE(RunUntil([&] { return AccountName() != guestName; }));
    EXPECT_EQ(AccountName(), std::string(13, '*') + " Lan");
    EXPECT_EQ(krvo::UpdateNameView::FilterName(typed), AccountName());
    // The step moves on to the card style.
    ASSERT_TRUE(RunUntil([] { return krvo::UiDriver::CanTap(STYLE_STEP + "UpdateButton").Ok(); }));
}

TEST_F(RoadInScreens, TheUpdateLocksWhileItsRequestIsOutAndTheStepMovesOnOnce) {
    AnswerLanguageAndTerms();
    TapGuestToSetup();
    auto* step = engine::FindObjectOfType<krvo::UpdateNameView>();
    ASSERT_NE(step, nullptr);
    ASSERT_TRUE(ui.Type(NAME_STEP + "InputName", "abc").Ok());
    ASSERT_TRUE(Frames(1));
    // Three taps in one frame: the first sends, the others find the button locked.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ui.Tap(NAME_STEP + "UpdateButton").Ok());
    }
    ASSERT_TRUE(Frames(1));
    EXPECT_TRUE(step->IsUpdating());
    auto* button = krvo::UiDriver::Find(NAME_STEP + "UpdateButton")->GetComponent<engine::Button>();
    EXPECT_FALSE(button->Interactable());
    ASSERT_TRUE(RunUntil([&] { return step->IsHidden(); }));
    EXPECT_EQ(AccountName(), "abc");
    // One next step: the card style, shown once, and the set-up still running.
    ASSERT_TRUE(Frames(90));
    EXPECT_EQ(engine::FindObjectsOfType<krvo::CardStyleView>().size(), 1u);
    EXPECT_EQ(Scene(), "SetupNewPlayer");
    // Stored as it was highlighted: the style in use.
    const int32_t style = Controller().AppData().cardContent;
    ASSERT_TRUE(TapWhenFree(STYLE_STEP + "UpdateButton"));
    ASSERT_TRUE(RunUntil(HomeAndConnected)) << Scene();
    EXPECT_EQ(Controller().AppData().cardContent, style);
}

TEST_F(RoadInScreens, ANameReplyAfterItsSceneIsGoneTouchesNothing) {
    AnswerLanguageAndTerms();
    TapGuestToSetup();
    ASSERT_TRUE(ui.Type(NAME_STEP + "InputName", "Late Name").Ok());
    ASSERT_TRUE(TapWhenFree(NAME_STEP + "UpdateButton"));
    ASSERT_TRUE(Frames(1));  // the tap is dispatched and the request sent
    krvo::SceneLoader::LoadInstantly("Lobby");
    ASSERT_TRUE(RunUntil([&] { return AccountName() == "Late Name"; }));
    ASSERT_TRUE(Frames(120));
    EXPECT_EQ(Scene(), "Lobby") << "the step's late reply moved the set-up on";
    EXPECT_EQ(scenes.back(), "Lobby");
}

TEST_F(RoadInScreens, TheNamePopupWantsSixTrimmedCharactersAndCallsBackOnce) {
    AnswerLanguageAndTerms();
    TapGuestToSetup();
    int called = 0;
    krvo::ProvideNamePopup::ShowPopup([&] { ++called; });
    ASSERT_TRUE(RunUntil([] { return Open("ProvideNamePopup") != nullptr; }));
    const std::string input = PathIn("ProvideNamePopup", "InputName");
    ASSERT_TRUE(TapWhenFree(input));
    ASSERT_TRUE(ui.Type(input, "  abcde  ").Ok());
    ASSERT_TRUE(TapInPopup("ProvideNamePopup", "UpdateButton"));
    EXPECT_EQ(TakeMessage(), LanguageManager::Get("PROVIDE_NAME_POPUP_ERROR_INPUT_LENGTH"));
    ASSERT_TRUE(TypeWhenFree(input, " abcdef "));
    ASSERT_TRUE(TapInPopup("ProvideNamePopup", "UpdateButton"));
    ASSERT_TRUE(RunUntil([&] { return called > 0; }));
    EXPECT_EQ(AccountName(), "abcdef");
    EXPECT_NE(Open("ProvideNamePopup"), nullptr) << "it closes a second later";
    ASSERT_TRUE(RunUntil([] { return Open("ProvideNamePopup") == nullptr; }));
    ASSERT_TRUE(Frames(60));
    EXPECT_EQ(called, 1);
}

TEST_F(RoadInScreens, FromTheOptionsTheLanguagePopupClosesAndOnlyAnotherLanguageSwitches) {
    AnswerLanguageAndTerms();
    ASSERT_TRUE(Frames(30));
    // Opened without a callback and not required: it has a close, the language in use stays.
    krvo::LanguagePopup::ShowPopup({}, false);
    ASSERT_TRUE(RunUntil([] { return Open("LanguagePopup") != nullptr; }));
    ASSERT_TRUE(TapInPopup("LanguagePopup", "SelectButton"));
    ASSERT_TRUE(RunUntil([] { return Open("LanguagePopup") == nullptr; }));
    EXPECT_TRUE(Shown("Login/GuestButton"));
    ASSERT_TRUE(Frames(30));
    EXPECT_EQ(Scene(), "Login");
    EXPECT_EQ(LanguageManager::Instance().Language(), LanguageManager::ENGLISH);

    krvo::LanguagePopup::ShowPopup({}, false);
    ASSERT_TRUE(RunUntil([] { return Open("LanguagePopup") != nullptr; }));
    EXPECT_TRUE(Frames(2));
    EXPECT_TRUE(Shown(PathIn("LanguagePopup", "CloseButton")));
    ASSERT_TRUE(TapInPopup("LanguagePopup", "VietnameseItem"));
    ASSERT_TRUE(TapInPopup("LanguagePopup", "SelectButton"));
    ASSERT_TRUE(RunUntil([] { return Scene() == "Language"; }));
    EXPECT_EQ(LanguageManager::Instance().Language(), LanguageManager::VIETNAMESE);
    ASSERT_TRUE(RunUntil([] { return Scene() == "Login"; }));
    // The terms were shown once already: the automatic login, which has nothing stored.
    ASSERT_TRUE(Frames(30));
    EXPECT_EQ(Open("FAQSPopup"), nullptr);
}

TEST_F(RoadInScreens, ThePolicySceneStartsTheGameOnceTheTermsAreAccepted) {
    AnswerLanguageAndTerms();
    Controller().GotoPolicy();
    ASSERT_TRUE(RunUntil([] { return Scene() == "Policy" && Open("FAQSPopup") != nullptr; }));
    // Scrolled to their end first, the terms are accepted on the first press.
    ASSERT_TRUE(
        RunUntil([] { return !engine::Tweens::IsTweening(Open("FAQSPopup")->PopupView()); }));
    auto* scroll =
        krvo::UiDriver::Find(PathIn("FAQSPopup", "Scroll"))->GetComponent<engine::ScrollView>();
    scroll->SetVerticalNormalizedPosition(0.05f);
    auto* terms = dynamic_cast<krvo::FAQSPopup*>(Open("FAQSPopup"));
    ASSERT_TRUE(TapInPopup("FAQSPopup", "AcceptButton"));
    ASSERT_TRUE(RunUntil([&] { return terms->AceptTime() == 1; }));
    ASSERT_TRUE(RunUntil([] { return Scene() == "Login"; })) << Scene();
    EXPECT_EQ(Open("FAQSPopup"), nullptr);
    EXPECT_TRUE(krvo::KRVO_Model::Instance().HasPolicy());
}

TEST_F(RoadInScreens, ACardStyleChosenAtATableIsStoredWithItsNotice) {
    AnswerLanguageAndTerms();
    TapGuestToSetup();
    ASSERT_TRUE(ui.Type(NAME_STEP + "InputName", "Minh Anh").Ok());
    ASSERT_TRUE(TapWhenFree(NAME_STEP + "UpdateButton"));
    ASSERT_TRUE(TapWhenFree(STYLE_STEP + "CardStyleItem0"));
    krvo::TableManager::Instance().Stage = krvo::TableStage::InTable;
    ASSERT_TRUE(TapWhenFree(STYLE_STEP + "UpdateButton"));
    const std::string notice = TakeMessage();
    krvo::TableManager::Instance().Stage = krvo::TableStage::OutTable;
    EXPECT_EQ(notice, LanguageManager::Get("STYLE_CARD_INGAME_MESSAGE"));
    EXPECT_EQ(Controller().AppData().cardContent, 0);
    ASSERT_TRUE(RunUntil(HomeAndConnected)) << Scene();
}

TEST_F(RoadInScreens, NoticesOfferSupportAndARefusedRestoreSaysWhy) {
    std::vector<std::string> opened;
    platform::Services::SetUrlOpener(std::make_unique<RecordingUrlOpener>(opened));
    AnswerLanguageAndTerms();

    // The connection-error notice offers support from its second showing in a run on.
    krvo::ConnectErrorPopup::countOpen = 0;
    for (const bool support : {false, true}) {
        ASSERT_NE(krvo::ConnectErrorPopup::ShowPopup(), nullptr);
        ASSERT_TRUE(Frames(40));
        EXPECT_EQ(Shown(PathIn("ConnectErrorPopup", "SupportButton")), support);
        EXPECT_EQ(TextAt(PathIn("ConnectErrorPopup", "Content")),
                  LanguageManager::Get("MESSAGE_POPUP_CONTENT_REPAIR"));
        krvo::PopupController::Instance()->HidePopup("ConnectErrorPopup");
        ASSERT_TRUE(RunUntil([] { return Open("ConnectErrorPopup") == nullptr; }));
    }

    // The ban notice's contact opens the fan page.
    krvo::BanPopup::ShowPopup("acc-1", 90'000);
    ASSERT_TRUE(TapInPopup("BanPopup", "ContactButton"));
    ASSERT_TRUE(RunUntil([&] { return !opened.empty(); }));
    krvo::PopupController::Instance()->HidePopup("BanPopup");

    // A restore the backend refuses closes the loading popup at once and names the error.
    krvo::MessageTempleDeleteAccountPopup::ShowPopup("nobody", "wrong-code", 36 * 3'600'000LL);
    ASSERT_TRUE(TapInPopup("MessageTempleDeleteAccountPopup", "RestoreButton"));
    ASSERT_TRUE(TapInPopup("ConfirmPopup", "OkeButton"));
    ASSERT_TRUE(RunUntil([] { return !TextAt(PathIn("MessagePopup", "Content")).empty(); }));
    EXPECT_EQ(Open("LoadingPopup"), nullptr);
    EXPECT_EQ(TextAt(PathIn("MessagePopup", "Content")),
              LanguageManager::Get("message_error_restore_not_allowed"));
    EXPECT_NE(Open("MessageTempleDeleteAccountPopup"), nullptr);
    platform::Services::SetUrlOpener(nullptr);
}

}  // namespace
