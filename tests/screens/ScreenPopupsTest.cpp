// The player screens' popups that need no backend, frame by frame on the manual clock: the ban
// countdown, the pending-deletion notice, the level-up notice, the rating prompt and the
// options popup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "backend/AccountManager.h"
#include "foundation/KRVO_Model.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/Services.h"
#include "screens/BanPopup.h"
#include "screens/KRVO_RatingPopup.h"
#include "screens/LevelUpPopup.h"
#include "screens/MessageTempleDeleteAccountPopup.h"
#include "screens/OptionPopup.h"
#include "screens/ScreenPopupTemplates.h"
#include "ui/popups/CommonPopupTemplates.h"
#include "ui/popups/PopupTestSupport.h"

namespace {

using krvo::BanPopup;
using krvo::BasePopup;
using krvo::MessageTempleDeleteAccountPopup;

// Times are in milliseconds, the unit the popups take; core.Advance() takes seconds.
constexpr int64_t SECOND = 1000;
constexpr int64_t HOUR = 3600 * SECOND;
constexpr int64_t DAY = 24 * HOUR;

// A test shows a popup, picks it up with Last(), runs a few frames so that its texts are set, then
// reads labels or clicks buttons by their path under the popup's object.
class ScreenPopups : public uitest::PopupTest {
protected:
    void SetUp() override {
        // Registered before the controller is first used, so that the popups can be found when a
        // test shows them.
        krvo::RegisterCommonPopupTemplates();
        krvo::RegisterScreenPopupTemplates();
        // The downloaded package's rows these popups read.
        auto& texts = krvo::LanguageManager::Instance();
        // The Vietnamese text comes first, then the English one, which the expectations below
        // read.
        texts.AddKey("ban_popup_content", "Bị khóa [TIME]", "Banned for [TIME]");
        texts.AddKey("message_temple_delete_account_popup_content", "Còn [DAY] ngày",
                     "[DAY] days left");
        texts.AddKey("level_up_content", "Cấp [LEVEL]", "Level [LEVEL]");
        // Called for its effect: the controller is brought up here and gets a frame before a test
        // shows its first popup.
        Controller();
        Frame();
    }

    // The popup on top at the time of the call, so it has to be read again once another one opens
    // over it.
    BasePopup* Last() { return Controller().GetLastPopup(); }
    // Needs a child with a Text component at that path; content drawn by a RichText is read in
    // another way, as the pending-deletion test does.
    std::string Label(BasePopup& popup, std::string_view path) {
        return popup.Object().FindChild(path)->GetComponent<engine::Text>()->GetText();
    }
    bool Active(BasePopup& popup, std::string_view path) {
        return popup.Object().FindChild(path)->ActiveSelf();
    }
};

struct RemainCase {
    const char* what;
    int64_t milliseconds;
    const char* expected;
};

TEST_F(ScreenPopups, BanTimeShowsWholeDaysFromOneDayOnAndAClockBelow) {
    // Below a day the rest of a second is cut off, so 999 ms shows as zero, and negative times
    // count as nothing left. From 24 hours on, days are rounded to the nearest: 129,599 s / 86,400
    // s is just under 1.5 and gives 1, 129,600 s is exactly 1.5 and gives 2.
    const RemainCase cases[] = {
        {"nothing left", 0, "00:00:00"},
        {"negative", -5 * SECOND, "00:00:00"},
        {"under a second", 999, "00:00:00"},
        {"a minute and a half", 89 * SECOND, "00:01:29"},
        {"just under a day", DAY - SECOND, "23:59:59"},
        {"exactly a day", DAY, "1"},
        {"a day and a half less a second rounds down", 36 * HOUR - SECOND, "1"},
        {"a day and a half rounds away from zero", 36 * HOUR, "2"},
        {"digits grouped", 1234 * DAY, "1,234"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BanPopup::FormatRemainTime(c.milliseconds), c.expected) << c.what;
    }
}

TEST_F(ScreenPopups, BanCountsDownEachSecondFromOneSecondLessAndClosesAtZero) {
    BanPopup::ShowPopup("acc-1", 90 * SECOND);
    auto* popup = dynamic_cast<BanPopup*>(Last());
    ASSERT_NE(popup, nullptr);
    // Turns false once the object is destroyed, which the raw popup pointer cannot tell; that
    // pointer is not used after the popup closes.
    engine::Ref<engine::SceneObject> alive(&popup->Object());
    Frames(3);
    EXPECT_EQ(Label(*popup, "PopupView/Content"), "Banned for 00:01:29");
    core.Advance(1.0);
    EXPECT_EQ(Label(*popup, "PopupView/Content"), "Banned for 00:01:28");
    // One long step has to count as 87 ticks: 88 - 87 leaves 1.
    core.Advance(87.0);
    EXPECT_EQ(Label(*popup, "PopupView/Content"), "Banned for 00:00:01");
    EXPECT_TRUE(Controller().IsActive(BanPopup::BAN_POPUP));
    core.Advance(1.0);
    EXPECT_EQ(Label(*popup, "PopupView/Content"), "Banned for 00:00:00");
    // Zero stays on screen for about a second before the popup closes; the extra 0.1 carries the
    // clock safely past that point.
    core.Advance(1.1);
    EXPECT_FALSE(Controller().IsActive(BanPopup::BAN_POPUP));
    // Closing makes the popup inactive first; its object is gone only after some more time.
    core.Advance(1.0);
    EXPECT_FALSE(alive);
}

TEST_F(ScreenPopups, BanWithNoTimeLeftClosesWithoutCounting) {
    BanPopup::ShowPopup("acc-1", 0);
    // A few frames are enough and the clock is not advanced by a second, so there is no wait at
    // zero as after a countdown.
    Frames(4);
    EXPECT_FALSE(Controller().IsActive(BanPopup::BAN_POPUP));
}

TEST_F(ScreenPopups, BanCopyPutsTheAccountIdOnTheClipboard) {
    BanPopup::ShowPopup("acc-<b>7</b>", 10 * SECOND);
    BasePopup* popup = Last();
    Frames(2);
    uitest::Click(popup->Object(), "PopupView/CopyButton");
    EXPECT_EQ(platform::Services::Clipboard().GetText(), "acc-<b>7</b>");
    uitest::Click(popup->Object(), "PopupView/LogoutButton");  // no controller: harmless
    EXPECT_TRUE(Controller().IsActive(BanPopup::BAN_POPUP));
    // The services are shared by the tests, so the copied id is cleared out again.
    platform::Services::Reset();
}

struct DaysCase {
    const char* what;
    int64_t milliseconds;
    int64_t expected;
};

TEST_F(ScreenPopups, PendingDeletionCountsDaysLeftRoundedUp) {
    // A part of a day counts as a whole one: 1 ms gives 1 and 36 hours (1.5 days) give 2, while
    // exactly 24 hours stay 1. Negative times stop at 0.
    const DaysCase cases[] = {
        {"nothing left", 0, 0},
        {"negative", -DAY, 0},
        {"one millisecond", 1, 1},
        {"exactly a day", DAY, 1},
        {"a day and a half", 36 * HOUR, 2},
        {"a week", 7 * DAY, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageTempleDeleteAccountPopup::DaysLeft(c.milliseconds), c.expected) << c.what;
    }
}

TEST_F(ScreenPopups, PendingDeletionShowsTheDaysLeftAndClosesFromOutside) {
    MessageTempleDeleteAccountPopup::ShowPopup("acc-9", "code", 36 * HOUR);
    auto* popup = dynamic_cast<MessageTempleDeleteAccountPopup*>(Last());
    ASSERT_NE(popup, nullptr);
    Frames(2);
    EXPECT_EQ(popup->TargetId(), "acc-9");
    // The content is a RichText, so the text is taken as displayed and not through Label().
    const std::string content = popup->Object()
                                    .FindChild("PopupView/Content")
                                    ->GetComponent<engine::RichText>()
                                    ->DisplayedText();
    EXPECT_EQ(content, "2 days left");
    // Closes the notice without a tap on any of its buttons, and it counts as inactive at once,
    // with no frame in between.
    MessageTempleDeleteAccountPopup::HidePopup();
    EXPECT_FALSE(Controller().HasActivePopup());
}

TEST_F(ScreenPopups, RestoreAsksFirstAndDoesNothingOnNo) {
    MessageTempleDeleteAccountPopup::ShowPopup("acc-9", "code", DAY);
    BasePopup* popup = Last();
    Frames(2);
    uitest::Click(popup->Object(), "PopupView/RestoreButton");
    // The question now lies on top, so Last() returns it and no longer the notice.
    BasePopup* confirm = Last();
    ASSERT_EQ(confirm->PopupName, "ConfirmPopup");
    Frames(2);
    uitest::Click(confirm->Object(), "PopupView/CancelButton");
    Frames(2);
    EXPECT_TRUE(Controller().IsActive(MessageTempleDeleteAccountPopup::NAME_POPUP));
    // No loading popup means that the refusal did not start a restore.
    EXPECT_FALSE(Controller().IsActive("LoadingPopup"));
}

TEST_F(ScreenPopups, LevelUpShowsThePlayersNameAsItIsAndTheLevel) {
    krvo::Account& me = krvo::AccountManager::Instance().MyAccount;
    // Holds markup and the level's own placeholder: the placeholder is filled in the content text
    // alone, and the name must come out unchanged.
    me.name = "<b>Bé</b> & [LEVEL]";
    me.experience.level = 12;
    krvo::LevelUpPopup::ShowPopup();
    BasePopup* popup = Last();
    Frames(2);
    EXPECT_EQ(Label(*popup, "PopupView/Name"), "<b>Bé</b> & [LEVEL]");
    EXPECT_EQ(Label(*popup, "PopupView/Content"), "Level 12");
    EXPECT_EQ(sounds.size(), 1u) << "the popup sound on show";
    uitest::Click(popup->Object(), "PopupView/CloseButton");
    EXPECT_FALSE(Controller().HasActivePopup());
    // The total of 2 also shows that the tap on the close button adds no sound of its own.
    EXPECT_EQ(sounds.size(), 2u) << "and on hide";
}

TEST_F(ScreenPopups, RatingStartsAtFiveStarsAndAStarButtonShowsThatMany) {
    krvo::KRVO_RatingPopup::ShowPopup();
    auto* popup = dynamic_cast<krvo::KRVO_RatingPopup*>(Last());
    ASSERT_NE(popup, nullptr);
    Frames(2);
    // Counts the lit stars over the five buttons, whichever they are.
    auto shown = [&] {
        int count = 0;
        for (int i = 1; i <= 5; ++i) {
            count += Active(*popup, "PopupView/StarButton" + std::to_string(i) + "/Star") ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(popup->CurrentStar(), 5);
    EXPECT_EQ(shown(), 5);
    uitest::Click(popup->Object(), "PopupView/StarButton2");
    EXPECT_EQ(popup->CurrentStar(), 2);
    EXPECT_EQ(shown(), 2);
    // The count alone would not tell which stars are lit; checking 2 and 3 pins the edge, so they
    // fill from the first one on.
    EXPECT_TRUE(Active(*popup, "PopupView/StarButton2/Star"));
    EXPECT_FALSE(Active(*popup, "PopupView/StarButton3/Star"));
}

TEST_F(ScreenPopups, RatingRecordsThePromptAsShownAndActedOnThenCloses) {
    // Both flags are stored, so the test must start from an unset one for the checks after the tap
    // to mean anything.
    ASSERT_FALSE(krvo::KRVO_Model::Instance().Rating());
    krvo::KRVO_RatingPopup::ShowPopup();
    BasePopup* popup = Last();
    Frames(2);
    uitest::Click(popup->Object(), "PopupView/RatingButton");
    EXPECT_TRUE(krvo::KRVO_Model::Instance().Rating());
    EXPECT_TRUE(krvo::KRVO_Model::Instance().ClickRating());
    EXPECT_FALSE(Controller().HasActivePopup());
    // Stored: a fresh model reads the same flags.
    krvo::KRVO_Model reread;
    EXPECT_TRUE(reread.Rating());
    EXPECT_TRUE(reread.ClickRating());
}

TEST_F(ScreenPopups, OptionsOpenByTheirNameAndShowTheVersion) {
    // Sets the version before the popup is shown, so that its label has something to read.
    krvo::KRVO_Model::Instance().FixSetVersionOnAwake();
    // Opened by name through the controller and not by a ShowPopup of its own, so the name must
    // match a registered template; the cast below checks that it gives the right type.
    Controller().ShowPopup(krvo::OptionPopup::OPTION_POPUP);
    BasePopup* popup = Last();
    ASSERT_NE(dynamic_cast<krvo::OptionPopup*>(popup), nullptr);
    Frames(2);
    EXPECT_EQ(Label(*popup, "PopupView/VersionNumber"), krvo::KRVO_Model::APP_VERSION);
    uitest::Click(popup->Object(), "PopupView/CloseButton");
    EXPECT_FALSE(Controller().HasActivePopup());
}

}  // namespace
