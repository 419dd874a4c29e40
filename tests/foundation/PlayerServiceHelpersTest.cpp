// The helpers that read the signed-in player and the remote configuration, against the local
// backend.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "backend/LevelUnlockHelper.h"
#include "backend/ServiceTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "screens/MiniProfilePopup.h"
#include "screens/ProfilePopup.h"
#include "screens/ProfilePopupTemplates.h"
#include "ui/popups/PopupController.h"
#include "ui/state/ProfileHelper.h"

namespace {

using krvo::AccountManager;
using krvo::ConfigManager;
using krvo::LevelUnlockHelper;
using krvo::MiniProfilePopup;
using krvo::PopupController;
using krvo::ProfileHelper;
using krvo::ProfilePopup;

// Gives each test a signed-in device, a loaded remote configuration and an own account read from
// the backend, since the helpers under test take no account or tier list as arguments.
class PlayerServiceHelpersTest : public backendtest::ServiceTest {
protected:
    // A failed ASSERT leaves SetUp early and googletest then skips the test body, so no test runs
    // on a half-loaded account. The flags are set by callbacks, and Pump is what lets those
    // callbacks arrive before the next step begins.
    void SetUp() override {
        ServiceTest::SetUp();
        accountId = DeviceLogin();
        ASSERT_FALSE(accountId.empty());
        bool configured = false;
        ConfigManager::Instance().GetConfigs([&] { configured = true; }, {});
        ASSERT_TRUE(Pump([&] { return configured; }));
        bool loaded = false;
        Accounts().UpdateMyAccount([&](const auto&) { loaded = true; }, {});
        ASSERT_TRUE(Pump([&] { return loaded; }));
        ASSERT_EQ(Accounts().MyAccount.Id(), accountId);
        krvo::RegisterProfilePopupTemplates();
    }

    AccountManager& Accounts() { return AccountManager::Instance(); }
    // A bare Popups() call at the start of a test asks for the controller before the helper under
    // test needs it.
    PopupController& Popups() { return *PopupController::Instance(); }
    // Frames until the popup of that name is open and past its show step, bounded.
    template <class Popup>
    Popup* WaitShown(std::string_view name) {
        // The cast gives null for no popup or one of another type, so both are waited past. Stays
        // null when the frames run out, which callers test with ASSERT_NE.
        Popup* shown = nullptr;
        Pump([&] {
            auto* last = dynamic_cast<Popup*>(Popups().GetLastPopup());
            if (last != nullptr && last->PopupName == name && last->ShownAccount()) {
                shown = last;
            }
            return shown != nullptr;
        });
        return shown;
    }

    // Kept apart from MyAccount because the tier test empties MyAccount.id for some cases and has
    // to put the same id back for others.
    std::string accountId;
};

struct UnlockCase {
    const char* what;
    bool signedIn;
    int32_t vipLevel;
    int32_t level;
    int32_t variantId;
    bool expected;
};

// The local backend's tiers: 0, 1, 3, 5, 10, 15.
TEST_F(PlayerServiceHelpersTest, ATierIsOpenToSignedInVipsAndToPlayersOfItsLevel) {
    // With six tiers the valid variants are 0 to 5, which makes 6 the first one past the end.
    ASSERT_EQ(ConfigManager::Instance().App()->unlock_level.size(), 6u);
    // variantId is an index into the tiers, not a level. Variant 2 asks for level 3, so level 2 is
    // refused and level 3 passes; variant 5 asks for 15, which level 20 meets and VIP level 1
    // makes unnecessary. VIP does not help without an id or beyond the list.
    const UnlockCase cases[] = {
        {"level below the tier", true, 0, 2, 2, false},
        {"level at the tier", true, 0, 3, 2, true},
        {"level above the tier", true, 0, 20, 5, true},
        {"first tier at level 0", true, 0, 0, 0, true},
        {"vip below the tier", true, 1, 0, 5, true},
        {"nobody signed in", false, 0, 99, 0, false},
        {"vip not signed in", false, 3, 99, 0, false},
        {"variant past the list", true, 0, 99, 6, false},
        {"vip, variant past the list", true, 1, 99, 6, false},
        {"negative variant", true, 0, 99, -1, false},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The account outlives the pass, so id, VIP level and level are all written each time;
        // otherwise a case would inherit values from the one before.
        krvo::Account& me = Accounts().MyAccount;
        me.id = c.signedIn ? std::optional<std::string>(accountId) : std::nullopt;
        me.vipLevel = c.vipLevel;
        me.experience.level = c.level;
        EXPECT_EQ(LevelUnlockHelper::CheckLevelUnlock(c.variantId), c.expected);
    }
}

TEST_F(PlayerServiceHelpersTest, AVariantOutsideTheListIsLogged) {
    engine::LogCapture log;
    EXPECT_FALSE(LevelUnlockHelper::CheckLevelUnlock(6));
    EXPECT_TRUE(log.Contains("variant 6"));
    // Clearing drops the line of the refused variant, so the last check sees what the valid one
    // logs.
    log.Clear();
    EXPECT_TRUE(LevelUnlockHelper::CheckLevelUnlock(0));
    EXPECT_FALSE(log.Contains("variant"));
}

TEST_F(PlayerServiceHelpersTest, TheOwnIdOpensTheFullProfileWithoutAFetch) {
    Popups();
    // The backend does not have this name, so finding it in the popup shows that the account came
    // from memory.
    Accounts().MyAccount.name = "changed locally";
    // SetUp has already fetched the account, so the count is compared with this starting value
    // rather than with zero.
    const size_t fetches = ReceivedEvents("account_get");
    ProfileHelper::ViewProfile(accountId, true, true);
    auto* popup = WaitShown<ProfilePopup>(ProfilePopup::PROFILE_POPUP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownAccount()->name, "changed locally");
    EXPECT_EQ(ReceivedEvents("account_get"), fetches);
}

struct MiniCase {
    bool allowAddFriend;
    bool allowReport;
};

TEST_F(PlayerServiceHelpersTest, AnotherIdIsFetchedAndOpensTheMiniProfileWithItsButtons) {
    Popups();
    const auto other = server->Store().CreateAccount(std::nullopt, std::nullopt, "", "Other One");
    // The two flags are opposite in each pass, so swapped or ignored arguments would show up on
    // one of the buttons.
    for (const MiniCase c : {MiniCase{true, false}, MiniCase{false, true}}) {
        // Without this the second pass could find the popup of the first, which has the same name
        // and a shown account.
        Popups().HideAnyPopup();
        ProfileHelper::ViewProfile(other.id, c.allowAddFriend, c.allowReport);
        auto* popup = WaitShown<MiniProfilePopup>(MiniProfilePopup::MINI_PROFILE_POPUP);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ShownAccount()->Id(), other.id);
        EXPECT_EQ(popup->ShownAccount()->name, "Other One");
        EXPECT_EQ(popup->Object().FindChild("PopupView/AddFriendButton")->ActiveSelf(),
                  c.allowAddFriend);
        EXPECT_EQ(popup->Object().FindChild("PopupView/ReportButton")->ActiveSelf(), c.allowReport);
    }
}

TEST_F(PlayerServiceHelpersTest, TheMiniFormFetchesAlsoTheOwnAccount) {
    Popups();
    Accounts().MyAccount.name = "changed locally";
    ProfileHelper::ViewProfileMini(accountId, true, true);
    auto* popup = WaitShown<MiniProfilePopup>(MiniProfilePopup::MINI_PROFILE_POPUP);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownAccount()->Id(), accountId);
    // The local change is gone from the popup, so its account came from the backend although the
    // id is the player's own.
    EXPECT_NE(popup->ShownAccount()->name, "changed locally");
}

TEST_F(PlayerServiceHelpersTest, AnUnknownIdAFailedFetchOrAnEmptyReplyShowsNothing) {
    Popups();
    ProfileHelper::ViewProfile("nobody", true, true);
    // Nothing signals that a popup will not open, so the test lets pending work finish before it
    // looks.
    Settle();
    EXPECT_FALSE(Popups().HasActivePopup());

    using backendtest::Json;
    // The scripted reply replaces the backend's answer to account_get: here an error, further down
    // a success whose scriptData holds no account.
    server->SetScript("account_get", [](const Json&) -> std::optional<Json> {
        return Json{{"error", {{"code", "boom"}}}};
    });
    ProfileHelper::ViewProfileMini("someone", true, true);
    Settle();
    EXPECT_FALSE(Popups().HasActivePopup());

    server->SetScript("account_get", [](const Json&) -> std::optional<Json> {
        return Json{{"scriptData", Json::object()}};
    });
    ProfileHelper::ViewProfile("someone", true, true);
    Settle();
    EXPECT_FALSE(Popups().HasActivePopup());
}

}  // namespace
