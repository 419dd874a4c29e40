// The console's tools used by a player account that logged in on "BO_Login": each tool that
// reports errors shows the backend's "not_allowed", and nothing changes in the store.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "ConsoleToolsWorld.h"
#include "admin/BO_AddAdsPopup.h"
#include "admin/BO_AddChipPopup.h"
#include "admin/BO_AddGiftCodePopup.h"
#include "admin/BO_ChangeNamePopup.h"
#include "admin/BO_RemoveLeaderboardPopup.h"
#include "admin/BO_SendInBoxPopup.h"
#include "admin/BO_SendMessageSystem.h"

namespace consoletest {
namespace {

// Fixture for a console session whose player has lost the admin right. The browser-like helpers
// (Tap, Type, TakeMessage, Shown, CloseAll) and the web backend come from ConsoleToolsWorld.
class RefusedToolsTest : public ConsoleToolsWorld {
protected:
    void SetUp() override {
        // Has to be assigned before the base SetUp call below, which is the only setup step that
        // follows. The hook also creates the target account, so target stays empty until it has
        // run.
        beforeLogin = [this] {
            web->Store().SetAdmin(staffId, false);
            target = MakeAccount("Target");
            // Known starting balances, which the checks at the end of the test compare against.
            SetBalances(target, 1'000, 10);
        };
        ConsoleToolsWorld::SetUp();
    }
    std::string target;
};

// Works through the account tool first, then through each popup in a table, and reads the target
// back from the store once at the end.
TEST_F(RefusedToolsTest, EveryToolThatReportsErrorsShowsNotAllowedAndChangesNothing) {
    const std::string tool = "BO_Home/AccountTool/";
    ASSERT_TRUE(Tap(tool + "SortChipButton"));
    std::string title;
    // This tool shows its own general text under an error title, unlike the two searches below,
    // which show the backend's code as it is.
    EXPECT_EQ(TakeMessage(&title), "Load accounts lỗi");
    EXPECT_EQ(title, "Lỗi");
    ASSERT_TRUE(Type(tool + "IdInputField", target));
    ASSERT_TRUE(Tap(tool + "SearchIdButton"));
    EXPECT_EQ(TakeMessage(), "not_allowed");
    ASSERT_TRUE(Type(tool + "NameInputField", "Target"));
    ASSERT_TRUE(Tap(tool + "SearchNameButton"));
    EXPECT_EQ(TakeMessage(), "not_allowed");

    // The popups opened as the detail would open them.
    const struct {
        // One row per popup: how to open it, the name it is shown under, the fields to fill in as
        // name and text, and the button that sends the request.
        std::function<void()> open;
        const char* popup;
        std::vector<std::pair<const char*, std::string>> typed;
        const char* button;
    } uses[] = {
        {[&] { krvo::BO_AddChipPopup::ShowPopup(target, {}); },
         "BO_AddChipPopup",
         {{"ChipInputField", "500"}},
         "AddButton"},
        {[&] {
             // Only the id and the name are filled in; the other fields keep their defaults.
             krvo::Account account;
             account.id = target;
             account.name = "Target";
             krvo::BO_ChangeNamePopup::ShowPopup(account, {});
         },
         "BO_ChangeNamePopup",
         {{"NameInputField", "Renamed"}},
         "ChangeButton"},
        {[&] { krvo::BO_SendMessageSystem::ShowPopup(target); },
         "BO_SendMessageSystem",
         {{"CodeInputField", "code"}, {"MessageInputField", "hello"}},
         "SendButton"},
        {[&] { krvo::BO_RemoveLeaderboardPopup::ShowPopup(target); },
         "BO_RemoveLeaderboardPopup",
         {},
         "RemoveButton"},
        {[] { krvo::BO_AddGiftCodePopup::ShowPopup(); },
         "BO_AddGiftCodePopup",
         {{"NumberInputField", "2"}, {"ExpireDayTimeInputField", "3"}},
         "CreateButton"},
        {[] { krvo::BO_SendInBoxPopup::ShowPopup(); },
         "BO_SendInBoxPopup",
         {{"TitleInputField", "Hello all"}, {"MessageInputField", "Gifts today"}},
         "SendButton"},
        {[] { krvo::BO_AddAdsPopup::ShowPopup(); },
         "BO_AddAdsPopup",
         {{"ShortCodeInputField", "promo"},
          {"NameInputField", "Promo"},
          {"LinkInputField", "https://krvo.example/p"},
          {"ImageLinkInputField", "https://krvo.example/p.png"}},
         "AddButton"},
    };
    for (const auto& use : uses) {
        // Puts the popup's name into the failure message, since the same assertions run for each
        // row.
        SCOPED_TRACE(use.popup);
        use.open();
        krvo::BasePopup* popup = Shown(use.popup);
        ASSERT_NE(popup, nullptr);
        for (const auto& [field, text] : use.typed) {
            ASSERT_TRUE(Type(In(*popup, field), text));
        }
        ASSERT_TRUE(Tap(In(*popup, use.button)));
        EXPECT_EQ(TakeMessage(), "not_allowed");
        // Leaves no popup open for the next row.
        CloseAll();
    }
    // Read from the store, not from the screen. An accepted chip popup would have added 500 to the
    // 1,000 chips, and an accepted name popup would have left "Renamed".
    const devserver::AccountRecord after = *web->Store().AccountById(target);
    EXPECT_EQ(after.chips, 1'000);
    EXPECT_EQ(after.gems, 10);
    EXPECT_EQ(after.name, "Target");
}

}  // namespace
}  // namespace consoletest
