/*
 * Checks the tier screen and the home badge against shared account and claim data. SetUp signs in
 * on the local backend and loads the configuration and the account; a test then sets the claimed
 * tiers with Claimed and the level with Open, which builds the view and steps the engine until it
 * has started. Clicks go straight to the button handlers, and only the claim itself needs Pump to
 * wait for the backend. The claim data lives in a singleton, so TearDown clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "backend/LevelService.h"
#include "backend/ServiceTestSupport.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/boxes/LevelMessageBox.h"
#include "ui/boxes/LevelView.h"
#include "ui/boxes/MessageBox.h"

namespace {

using krvo::AccountManager;
using krvo::LevelService;
using krvo::LevelView;

// The local backend's tiers: "level_0" at 0, "level_5" at 5, "level_10" at 10, "level_20" at 20.
class LevelScreen : public backendtest::ServiceTest {
protected:
    // The steps run in order, login first, and each waits for its callback before the next begins.
    // A failed assertion here makes the test framework skip the test body, so no test runs on
    // half-loaded data.
    void SetUp() override {
        ServiceTest::SetUp();
        ASSERT_FALSE(DeviceLogin().empty());
        bool configured = false;
        krvo::ConfigManager::Instance().GetConfigs([&] { configured = true; }, {});
        ASSERT_TRUE(Pump([&] { return configured; }));
        bool loaded = false;
        Accounts().UpdateMyAccount([&](const auto&) { loaded = true; }, {});
        ASSERT_TRUE(Pump([&] { return loaded; }));
        // The tests use tier indexes from 0 for "level_0" to 3 for "level_20", so a different
        // number of tiers should stop them here and not in a confusing place later.
        ASSERT_EQ(krvo::ConfigManager::Instance().LevelConfig()->levels.size(), 4u);
    }
    // Returns the claim data to not loaded, so that a later test does not start with this test's
    // claimed tiers.
    void TearDown() override {
        LevelService::Instance().LevelInfoData.reset();
        ServiceTest::TearDown();
    }
    static AccountManager& Accounts() { return AccountManager::Instance(); }

    // Replaces all the claim data instead of adding to it. An empty list means that the data is
    // known and nothing is claimed, which differs from the reset state, where it is not known yet.
    // It raises no event, so call it before the view or badge is built.
    static void Claimed(const std::vector<std::string>& ids) {
        LevelService::LevelInfo info;
        for (const std::string& id : ids) {
            info.claimeds.entries.emplace_back(id, true);
        }
        LevelService::Instance().LevelInfoData = info;
    }

    // The child named Root is the part that the badge shows and hides. The tests find it by that
    // name, so the name must stay the same in both places.
    static krvo::MessageBox& Badge(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& object = engine::CreateUiObject(name, &parent).Object();
        engine::SceneObject& root = engine::CreateUiObject("Root", &object).Object();
        auto& badge = object.AddComponent<krvo::MessageBox>();
        badge.SetParts(&root, nullptr, false);
        return badge;
    }

    // Holds plain pointers into the view's objects. They are invalid once the view is destroyed.
    struct Screen {
        LevelView* view = nullptr;
        engine::Text* tierName = nullptr;
        engine::Text* tierLevel = nullptr;
        krvo::MessageBox* previousBadge = nullptr;
        krvo::MessageBox* nextBadge = nullptr;
        engine::SceneObject* claimed = nullptr;
        engine::SceneObject* notEnough = nullptr;
        engine::Button* previous = nullptr;
        engine::Button* next = nullptr;
        engine::Button* claim = nullptr;

        // Looks at Root and not at the badge's own object, which stays active whether or not the
        // mark is shown.
        [[nodiscard]] bool PreviousBadge() const {
            return previousBadge->Object().FindChild("Root")->ActiveSelf();
        }
        [[nodiscard]] bool NextBadge() const {
            return nextBadge->Object().FindChild("Root")->ActiveSelf();
        }
    };

    // The level is written before the view exists, because the view picks its opening tier from
    // it. The caller should have set the claimed tiers by then as well.
    Screen Open(int32_t level) {
        Accounts().MyAccount.experience = {level, 1000, 10};
        engine::SceneObject& root = engine::CreateUiObject("LevelView").Object();
        Screen screen;
        auto text = [&root](const char* name) {
            return &engine::CreateUiObject(name, &root).Object().AddComponent<engine::Text>();
        };
        auto button = [&root](const char* name) {
            return &engine::CreateUiObject(name, &root).Object().AddComponent<engine::Button>();
        };
        screen.tierName = text("TierName");
        screen.tierLevel = text("TierLevel");
        screen.previousBadge = &Badge(root, "PreviousBadge");
        screen.nextBadge = &Badge(root, "NextBadge");
        screen.claimed = &engine::CreateUiObject("Claimed", &root).Object();
        screen.notEnough = &engine::CreateUiObject("NotEnough", &root).Object();
        screen.previous = button("Previous");
        screen.next = button("Next");
        screen.claim = button("Claim");
        LevelView::Parts parts;
        parts.nameText = text("Name");
        parts.currentLevelNameText = screen.tierName;
        parts.levelText = screen.tierLevel;
        parts.previousBadge = screen.previousBadge;
        parts.nextBadge = screen.nextBadge;
        parts.claimedObject = screen.claimed;
        parts.notEnoughLevelObject = screen.notEnough;
        parts.previousButton = screen.previous;
        parts.nextButton = screen.next;
        parts.claimButton = screen.claim;
        // The view is added after all its parts have been created and receives them before the
        // first step, so it never starts without them.
        screen.view = &root.AddComponent<LevelView>();
        screen.view->SetParts(parts);
        for (int i = 0; i < 3; ++i) {
            engineLoop->Step(0);
        }
        return screen;
    }
    // Sends the click even to a button that is not interactable, which lets the tests check that
    // such a click changes nothing.
    static void Click(engine::Button& button) {
        engine::PointerEventData event;
        button.OnPointerClick(event);
    }
};

// The view opens on the first tier in order that is not claimed, or on the last one when none is
// left. At level 7 with "level_0" and "level_5" claimed that is index 2, "level_10", which is not
// reached: neither the claim button nor the claimed mark shows. At level 20 with nothing claimed
// it is index 0, and the next badge is on because later tiers wait too.
TEST_F(LevelScreen, TheScreenOpensOnTheFirstTierToClaimOrToReach) {
    const struct {
        const char* what;
        int32_t level;
        std::vector<std::string> claimed;
        int32_t index;
        bool previousBadge;
        bool nextBadge;
        bool claimShown;
        bool claimedShown;
    } cases[] = {
        {"the next tier to claim", 10, {"level_0", "level_5"}, 2, false, false, true, false},
        {"the first of many to claim", 20, {}, 0, false, true, true, false},
        {"the first tier above the level",
         7,
         {"level_0", "level_5"},
         2,
         false,
         false,
         false,
         false},
        {"the last when all are claimed",
         20,
         {"level_0", "level_5", "level_10", "level_20"},
         3,
         false,
         false,
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Claimed(c.claimed);
        Screen screen = Open(c.level);
        EXPECT_EQ(screen.view->LevelIndex(), c.index);
        EXPECT_EQ(screen.PreviousBadge(), c.previousBadge);
        EXPECT_EQ(screen.NextBadge(), c.nextBadge);
        EXPECT_EQ(screen.claim->Object().ActiveSelf(), c.claimShown);
        EXPECT_EQ(screen.claimed->ActiveSelf(), c.claimedShown);
        // The old view is removed, and a step run, before the next case changes the shared data
        // and builds another view.
        engine::Destroy(screen.view->Object());
        engineLoop->Step(0);
    }
}

// At level 10 with only "level_0" claimed the view opens at index 1, and two clicks take it to
// index 3, "level_20", which is above the level. The previous badge is on there because "level_5"
// and "level_10" are reached but not claimed.
TEST_F(LevelScreen, ATierAboveTheLevelShowsTheMarkInsteadOfTheClaimButton) {
    Claimed({"level_0"});
    Screen screen = Open(10);
    ASSERT_EQ(screen.view->LevelIndex(), 1);
    EXPECT_TRUE(screen.NextBadge()) << "level_10 waits after this one";
    Click(*screen.next);
    Click(*screen.next);
    EXPECT_EQ(screen.view->LevelIndex(), 3);
    EXPECT_EQ(screen.tierName->GetText(), "Huyền thoại");
    EXPECT_FALSE(screen.claim->Object().ActiveSelf());
    EXPECT_TRUE(screen.notEnough->ActiveSelf());
    EXPECT_TRUE(screen.PreviousBadge());
    EXPECT_FALSE(screen.next->Interactable()) << "the last tier";
    // The index must stay at 3 here instead of running past the four tiers.
    Click(*screen.next);
    EXPECT_EQ(screen.view->LevelIndex(), 3);
    // Five clicks are more than the three needed to go from index 3 to 0, so the last two check
    // that the index stops at the first tier.
    for (int i = 0; i < 5; ++i) {
        Click(*screen.previous);
    }
    EXPECT_EQ(screen.view->LevelIndex(), 0);
    EXPECT_FALSE(screen.previous->Interactable());
    EXPECT_TRUE(screen.claimed->ActiveSelf());
    EXPECT_FALSE(screen.claim->Object().ActiveSelf());
}

// Level 0 is enough for "level_0", so the button is there at once. The claim goes through the
// service, so the mark appears only after Pump has run the answer. The last check shows that the
// shared claim data changed too, not just the view.
TEST_F(LevelScreen, AClaimedTierShowsItsMarkAndHidesTheButton) {
    Claimed({});
    Screen screen = Open(0);
    ASSERT_EQ(screen.view->LevelIndex(), 0);
    ASSERT_TRUE(screen.claim->Object().ActiveSelf());
    Click(*screen.claim);
    ASSERT_TRUE(Pump([&] { return screen.claimed->ActiveSelf(); }));
    EXPECT_FALSE(screen.claim->Object().ActiveSelf());
    EXPECT_TRUE(LevelService::Instance().HasClaimed("level_0"));
}

// Level 7 reaches "level_0" and "level_5" but not "level_10", so claiming those two is enough to
// turn the badge off. While the claim data is not loaded the badge stays hidden, even though tiers
// may be waiting.
TEST_F(LevelScreen, TheHomeBadgeShowsWhenATierWaits) {
    const struct {
        const char* what;
        bool loaded;
        std::vector<std::string> claimed;
        bool shown;
    } cases[] = {{"before the claimed tiers are known", false, {}, false},
                 {"a reached tier not claimed", true, {"level_0"}, true},
                 {"every reached tier claimed", true, {"level_0", "level_5"}, false}};
    Accounts().MyAccount.experience.level = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous round left, since a case with loaded set to false needs the
        // data to be absent.
        LevelService::Instance().LevelInfoData.reset();
        if (c.loaded) {
            Claimed(c.claimed);
        }
        engine::SceneObject& object = engine::CreateUiObject("LevelBadge").Object();
        krvo::MessageBox& badge = Badge(object, "Badge");
        object.AddComponent<krvo::LevelMessageBox>().SetMessageBox(&badge);
        for (int i = 0; i < 3; ++i) {
            engineLoop->Step(0);
        }
        EXPECT_EQ(badge.Object().FindChild("Root")->ActiveSelf(), c.shown);
        engine::Destroy(object);
        engineLoop->Step(0);
    }
}

}  // namespace
