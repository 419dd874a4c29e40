// The popups that read or call the local backend: the new-version notice over the remote
// version record, the account restore of the pending-deletion notice, and the daily bonus.
#include <gtest/gtest.h>

#include <string>

#include "backend/BonusManager.h"
#include "backend/DataServiceTestSupport.h"
#include "foundation/KRVO_Model.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/WebView.h"
#include "screens/GiftItemBox.h"
#include "screens/MessageTempleDeleteAccountPopup.h"
#include "screens/NewDailyBonusPopup.h"
#include "screens/NewDailyBonusPopupItem.h"
#include "screens/ScreenPopupTemplates.h"
#include "screens/UpdatePopup.h"
#include "ui/popups/CommonPopupTemplates.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTestSupport.h"
#include "ui/sound/UiSoundCall.h"

namespace {

using krvo::BasePopup;
using krvo::Json;
using krvo::PopupController;

// Drives the startup popups as a player would, against a backend whose store the tests can write
// to and read back. A test first puts its state into that store, opens a popup, runs a few frames,
// then clicks child objects by path and checks labels, active popups and the server's records.
// Waits for a server answer go through Pump, while delays measured in game time are passed with
// engineLoop->Advance. RestoreTest builds on the same set-up and adds the steps that lead up to a
// restore request.
class StartupNoticesServiceTest : public backendtest::SignedInTest {
protected:
    void SetUp() override {
        SignedInTest::SetUp();
        krvo::UiSoundCall::SetGameSoundSink([](int32_t, float, bool) {});
        krvo::RegisterCommonPopupTemplates();
        krvo::RegisterScreenPopupTemplates();
        // The key is followed by the Vietnamese and then the English wording. [VERSION] is the
        // placeholder that the notice fills with the app's own version.
        krvo::LanguageManager::Instance().AddKey(
            "update_popup_current_version", "Bản hiện tại [VERSION]", "Current version [VERSION]");
        // The result is dropped on purpose: the controller is asked for here so that this happens
        // before the first frame below.
        Popups();
        engineLoop->Step(0);
    }
    void TearDown() override {
        krvo::UiSoundCall::SetGameSoundSink({});
        SignedInTest::TearDown();
    }

    PopupController& Popups() { return *PopupController::Instance(); }
    // A few frames of no game time: the show step runs one frame after the open.
    void Frames(int count = 3) {
        // Each step advances the frame count but not game time, so a delay of some seconds can't
        // run out here.
        for (int i = 0; i < count; ++i)
            engineLoop->Step(0);
    }
    // The path is relative to the popup's object and must lead to a child with a Text component,
    // as neither lookup is checked.
    std::string Label(BasePopup& popup, std::string_view path) {
        return popup.Object().FindChild(path)->GetComponent<engine::Text>()->GetText();
    }
    // Stores a version record in the server's config and then loads the config on the client, so
    // it must run before the notice opens. The result is that of the load.
    bool LoadVersion(bool require) {
        // The doubled backslash puts two characters, a backslash and an n, into the text. The
        // notice has to turn them into a real line break, so "Fixes\\nFaster" is expected as two
        // lines.
        Json version{{"version", "2.5.0"},
                     {"decription", "Sửa lỗi\\nNhanh hơn"},
                     {"decription_en", "Fixes\\nFaster <b>now</b>"},
                     {"link", "https://store.example/krvo"},
                     {"require", require}};
        // Both platforms get the same record, so the expected texts hold whichever entry is read.
        server->Store().SetConfig("versionConfig",
                                  Json{{"Android", version}, {"iOS", version}}.dump());
        return LoadConfig();
    }
};

TEST_F(StartupNoticesServiceTest, UpdateShowsTheAndroidEntryWithItsLineBreaks) {
    ASSERT_TRUE(LoadVersion(false));
    krvo::UpdatePopup::ShowPopup({});
    BasePopup* popup = Popups().GetLastPopup();
    Frames();
    EXPECT_EQ(Label(*popup, "PopupView/Title"), "UPDATE VERSION 2.5.0");
    // Only the line break is converted; the <b> tags stay in the label's text as they were stored.
    EXPECT_EQ(Label(*popup, "PopupView/Content"), "Fixes\nFaster <b>now</b>");
    EXPECT_EQ(Label(*popup, "PopupView/CurrentVersion"),
              std::string("Current version ") + krvo::KRVO_Model::APP_VERSION);

    krvo::LanguageManager::Instance().Setlanguage(krvo::LanguageManager::VIETNAMESE);
    // The notice opened in English is hidden first, so the Vietnamese text is read from one opened
    // after the language change.
    Popups().HideAnyPopup();
    krvo::UpdatePopup::ShowPopup({});
    popup = Popups().GetLastPopup();
    Frames();
    EXPECT_EQ(Label(*popup, "PopupView/Content"), "Sửa lỗi\nNhanh hơn");
}

// One row per kind of update; closeShown is the opposite of require, and what names the row in
// failure messages.
struct UpdateCase {
    const char* what;
    bool require;
    bool closeShown;
};

TEST_F(StartupNoticesServiceTest, ARequiredUpdateHasNoCloseButtonAnOptionalOneClosesOnce) {
    const UpdateCase cases[] = {{"optional", false, true}, {"required", true, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(LoadVersion(c.require)) << c.what;
        int handled = 0;
        krvo::UpdatePopup::ShowPopup([&] { ++handled; });
        auto* popup = dynamic_cast<krvo::UpdatePopup*>(Popups().GetLastPopup());
        ASSERT_NE(popup, nullptr) << c.what;
        Frames();
        EXPECT_EQ(popup->NewVersion().require, c.require) << c.what;
        EXPECT_EQ(popup->Object().FindChild("PopupView/CloseButton")->ActiveSelf(), c.closeShown)
            << c.what;
        // Opening the notice must not run the handler; it is due only on closing.
        EXPECT_EQ(handled, 0) << c.what;

        // Update opens the store link and the notice stays.
        uitest::Click(popup->Object(), "PopupView/UpdateButton");
        auto* view = popup->Object().GetComponent<platform::WebView>();
        ASSERT_NE(view, nullptr) << c.what;
        EXPECT_EQ(view->Url(), "https://store.example/krvo") << c.what;
        EXPECT_TRUE(Popups().IsActive(krvo::UpdatePopup::UPDATE)) << c.what;

        if (c.closeShown) {
            uitest::Click(popup->Object(), "PopupView/CloseButton");
        } else {
            // A required notice shows no close button, so it is hidden through the controller,
            // which must run the handler just the same.
            Popups().HidePopup(*popup);
        }
        // A second hide after the notice has closed: the count below must still be 1, not 2.
        Popups().HideAnyPopup();
        EXPECT_FALSE(Popups().HasActivePopup()) << c.what;
        EXPECT_EQ(handled, 1) << c.what;
        engineLoop->Advance(1.0);
    }
}

// No record is stored, so the version stays empty and the update counts as optional. The handler
// is an empty std::function, which would throw if closing called it unchecked.
TEST_F(StartupNoticesServiceTest, UpdateWithoutAHandlerOrARecordStillOpensAndCloses) {
    krvo::UpdatePopup::ShowPopup({});
    auto* popup = dynamic_cast<krvo::UpdatePopup*>(Popups().GetLastPopup());
    Frames();
    EXPECT_TRUE(popup->NewVersion().version.empty());
    EXPECT_TRUE(popup->Object().FindChild("PopupView/CloseButton")->ActiveSelf());
    uitest::Click(popup->Object(), "PopupView/CloseButton");
    EXPECT_FALSE(Popups().HasActivePopup());
}

class RestoreTest : public StartupNoticesServiceTest {
protected:
    // Opens the notice for the own account, taps restore and answers yes.
    void Restore(const std::string& code) {
        krvo::MessageTempleDeleteAccountPopup::ShowPopup(myId, code, 3 * 86'400'000LL);
        BasePopup* notice = Popups().GetLastPopup();
        Frames();
        uitest::Click(notice->Object(), "PopupView/RestoreButton");
        BasePopup* confirm = Popups().GetLastPopup();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(confirm->PopupName, "ConfirmPopup");
        Frames();
        uitest::Click(confirm->Object(), "PopupView/OkeButton");
        // No frame runs between the click and this check, so the loading popup has to open within
        // the click itself.
        EXPECT_TRUE(Popups().IsActive("LoadingPopup"));
    }
    // Reads the server's own record, so it shows what the backend did and not what the client
    // believes.
    bool Deleted() { return server->Store().AccountById(myId)->deleted; }
    void MarkDeleted() {
        // A restore succeeds only with this same code; the refusal test passes a different one.
        server->Store().MarkDeleted(myId, "code-1");
        ASSERT_TRUE(Deleted());
    }
};

TEST_F(RestoreTest, ARestoreClosesTheNoticeAndASecondLaterTellsThePlayer) {
    MarkDeleted();
    Restore("code-1");
    ASSERT_TRUE(Pump(
        [&] { return !Popups().IsActive(krvo::MessageTempleDeleteAccountPopup::NAME_POPUP); }));
    EXPECT_FALSE(Deleted());
    EXPECT_TRUE(Popups().IsActive("LoadingPopup")) << "until a second has passed";
    // 1.1 seconds is just past the one-second delay, after which the message replaces the loading
    // popup.
    engineLoop->Advance(1.1);
    EXPECT_FALSE(Popups().IsActive("LoadingPopup"));
    BasePopup* message = Popups().GetLastPopup();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->PopupName, "MessagePopup");
    Frames();
    EXPECT_EQ(Label(*message, "PopupView/Content"), "message_restore_account_completed");
}

TEST_F(RestoreTest, ARefusedRestoreKeepsTheNoticeClosesTheLoadingPopupAndSaysWhy) {
    MarkDeleted();
    Restore("wrong-code");
    // Unlike a successful restore, a refusal needs no Advance: the message is already the last
    // popup once the loading popup has gone.
    ASSERT_TRUE(Pump([&] { return !Popups().IsActive("LoadingPopup"); }));
    EXPECT_TRUE(Deleted());
    EXPECT_TRUE(Popups().IsActive(krvo::MessageTempleDeleteAccountPopup::NAME_POPUP));
    BasePopup* message = Popups().GetLastPopup();
    ASSERT_EQ(message->PopupName, "MessagePopup");
    Frames();
    EXPECT_EQ(Label(*message, "PopupView/Content"), "message_error_restore_not_allowed");
}

TEST_F(StartupNoticesServiceTest, DailyBonusShowsTodaysRewardAndClaimsItOnce) {
    ASSERT_TRUE(LoadConfig());
    // Taken before the claim, so the final balance can be checked as this amount plus 5000.
    const int64_t chips = MyChips();
    Popups().ShowPopup(krvo::NewDailyBonusPopup::NAME);
    auto* popup = dynamic_cast<krvo::NewDailyBonusPopup*>(Popups().GetLastPopup());
    ASSERT_NE(popup, nullptr);
    auto* claim =
        popup->Object().FindChild("PopupView/Content/ClaimButton")->GetComponent<engine::Button>();
    // The popup opens before its data has arrived; the items and the button are read only after
    // this wait.
    ASSERT_TRUE(Pump([&] { return popup->hasDataObject->ActiveSelf(); }));
    ASSERT_TRUE(claim->Interactable());
    krvo::NewDailyBonusPopupItem* today = popup->DailyItems()[0];
    auto* rewards = today->Object().FindChild("NormalBox")->GetComponent<krvo::GiftItemBox>();
    ASSERT_EQ(rewards->Items().size(), 1u);
    EXPECT_EQ(rewards->Items()[0]->Value(), 5000);

    uitest::Click(popup->Object(), "PopupView/Content/ClaimButton");
    // Checked before another frame or any reply, so the button must lock in the click itself and
    // not when the server answers.
    EXPECT_FALSE(claim->Interactable()) << "at once";
    engine::SceneObject* mark = today->Object().FindChild("NormalReceived");
    ASSERT_TRUE(Pump([&] { return mark->ActiveSelf(); }));
    // The received mark and the new balance are waited for separately, so the test doesn't depend
    // on which comes first.
    ASSERT_TRUE(Pump([&] { return MyChips() == chips + 5000; }));
    uitest::Click(popup->Object(), "PopupView/Content/ClaimButton");  // disabled: sends nothing
    // Gives a second claim, had one been sent, time to reach the server before the events are
    // counted.
    Settle();
    EXPECT_EQ(ReceivedEvents("bonus_daily_claim"), 1u);
    uitest::Click(popup->Object(), "PopupView/CloseButton");
    EXPECT_FALSE(Popups().HasActivePopup());
}

}  // namespace
