// The reward and referral boxes on the manual clocks without a backend: the refill countdown of
// an empty video cycle, the invite-code checks and the referral tab that needs Facebook.
#include <gtest/gtest.h>

#include <string>

#include "backend/AccountManager.h"
#include "backend/RewardManager.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Text.h"
#include "screens/GiftAdsPopup.h"
#include "screens/RewardAdsBox.h"
#include "screens/RewardBox.h"
#include "screens/RewardTemplates.h"
#include "screens/ScreenPopupTemplates.h"
#include "ui/buttons/TabGroup.h"
#include "ui/popups/CommonPopupTemplates.h"
#include "ui/popups/PopupTestSupport.h"

namespace {

class RewardBoxes : public uitest::PopupTest {
protected:
    void SetUp() override {
        // Fixed before anything is created, so the reward manager and the boxes never see the real
        // time.
        engine::Clock::Set(1'700'000'000'000);
        // The templates must be registered before a test places a box or shows a popup built from
        // them.
        krvo::RegisterCommonPopupTemplates();
        krvo::RegisterScreenPopupTemplates();
        Controller();
        // Each test gets a new manager owned by its scene object; the fixture keeps only a plain
        // pointer. The frame that follows lets it start up before the test changes its state.
        rewards = &engine::CreateObject("RewardManager").AddComponent<krvo::RewardManager>();
        Frame();
    }
    // The clock is shared by the whole process, so a fixed time left behind would reach tests that
    // expect the real one.
    void TearDown() override { engine::Clock::UseSystem(); }

    // The path must name a registered template, because the loaded result is used without a null
    // check. The three frames let the new components start and fill in their texts before the
    // caller reads them.
    engine::SceneObject& Place(const char* path) {
        engine::SceneObject& box = engine::Instantiate(*engine::Resources::Load(path), nullptr);
        Frames(3);
        return box;
    }
    static std::string TextOf(engine::SceneObject& root, std::string_view path) {
        return root.FindChild(path)->GetComponent<engine::Text>()->GetText();
    }
    // The content of the newest message popup; none open gives "".
    std::string Message() {
        for (krvo::BasePopup* p : Controller().ActivePopups()) {
            if (p->PopupName == "MessagePopup") {
                return TextOf(p->Object(), "PopupView/Content");
            }
        }
        return "";
    }

    krvo::RewardManager* rewards = nullptr;
};

// Checks that the reward box, the ads badge and the popup all follow one manager: the same 90
// seconds while the cycle is empty, then the same refill, with no box being rebuilt.
TEST_F(RewardBoxes, AnEmptyCycleCountsDownToItsRefillEverywhere) {
    rewards->NumberReward = 0;
    rewards->NextAds();
    // The wait begins at NextAds and lasts NEXT_TIME. Moving on by all but 90'000 ms leaves 90
    // seconds, the value both time boxes must show.
    engine::Clock::AdvanceMs(krvo::RewardManager::NEXT_TIME - 90'000);
    engine::SceneObject& box = Place(krvo::RewardBox::TEMPLATE);
    auto* time = box.FindChild("TimeBox")->GetComponent<krvo::TimeBox>();
    EXPECT_TRUE(time->Object().ActiveSelf());
    EXPECT_EQ(time->Duration(), 90);
    for (auto* checker : box.GetComponentsInChildren<krvo::RewardCheckerBox>()) {
        EXPECT_TRUE(checker->Checked());
    }
    // Passes if the badge text is hidden or if it is empty; only a visible text with content would
    // announce a reward that is not there.
    EXPECT_FALSE(box.FindChild("RewardNotiBox/Text")->ActiveInHierarchy() &&
                 !TextOf(box, "RewardNotiBox/Text").empty())
        << "no badge for no reward";

    engine::SceneObject& badge = Place(krvo::RewardAdsBox::TEMPLATE);
    EXPECT_FALSE(badge.FindChild("Root")->ActiveSelf());

    krvo::GiftAdsPopup::ShowPopup();
    Frames(3);
    krvo::BasePopup* popup = Controller().ActivePopups().back();
    ASSERT_EQ(popup->PopupName, krvo::GiftAdsPopup::NAME);
    EXPECT_FALSE(popup->Object().FindChild("PopupView/ClaimButton")->ActiveSelf());
    auto* popupTime = popup->Object().FindChild("PopupView/TimeBox")->GetComponent<krvo::TimeBox>();
    EXPECT_TRUE(popupTime->Object().ActiveSelf());
    EXPECT_EQ(popupTime->Duration(), 90);

    // Once the time has passed the cycle refills, and every box follows.
    engine::Clock::AdvanceMs(90'000);
    // Setting the clock forward does not run the app, so this gives the manager and the boxes a
    // chance to notice that the time is up.
    core.Advance(1.5);
    EXPECT_EQ(rewards->NumberReward, krvo::RewardManager::NUMBER_MAX_REWARD);
    EXPECT_FALSE(box.FindChild("TimeBox")->ActiveSelf());
    EXPECT_TRUE(badge.FindChild("Root")->ActiveSelf());
    EXPECT_EQ(TextOf(badge, "Root/RewardNotiBox/Text"), "5");
    EXPECT_TRUE(popup->Object().FindChild("PopupView/ClaimButton")->ActiveSelf());
}

// Tests the limit from both sides on one open tab: three characters are refused with a message,
// four pass the check and bring up none.
TEST_F(RewardBoxes, AnInviteCodeOfThreeCharactersIsTooShortAndFourSendsNothing) {
    // A Facebook account, so that the redeem tab stays.
    krvo::AccountManager::Instance().MyAccount.externalIds.FB = "fb-1";
    engine::SceneObject& control = Place(krvo::RewardTemplates::REFERRALS_CONTROL);
    auto* group = control.FindChild("Tabs")->GetComponent<krvo::TabGroup>();
    group->ActiveTab(1);
    Frames(3);
    // Makes sure that opening the tab raised no message of its own, which would otherwise be
    // mistaken for the first case's result.
    ASSERT_EQ(Message(), "");
    auto* input = control.FindChild("Tabs/RedeemContent/RedeemBox/InviteCodeInputField")
                      ->GetComponent<engine::InputField>();
    // The second code takes four bytes in UTF-8 but is only three characters, "ab" and "é". It is
    // refused, so the length must be counted in characters and not in bytes.
    const struct {
        const char* code;
        bool refused;
    } cases[] = {{"abc", true}, {"ab\xC3\xA9", true}, {"abcd", false}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        input->SetText(c.code);
        uitest::Click(control, "Tabs/RedeemContent/RedeemBox/SubmitButton");
        Frames(3);
        EXPECT_EQ(Message(),
                  c.refused ? krvo::LanguageManager::Get("REFERRALS_POPUP_LENGTH_ERROR") : "");
        // Closes the message and lets it go before the next code, so that a refusal cannot carry
        // over into the result for "abcd".
        Controller().HideAnyPopup();
        core.Advance(1.0);
    }
    krvo::AccountManager::Instance().MyAccount.externalIds.FB.clear();
}

// Without a Facebook id, tab 1 opens, shows its message and gives way to tab 0 once the message is
// closed. With an id, the same call stays on tab 1 and shows nothing.
TEST_F(RewardBoxes, TheFacebookTabTurnsBackForADeviceAccountOnly) {
    engine::SceneObject& control = Place(krvo::RewardTemplates::REFERRALS_CONTROL);
    auto* group = control.FindChild("Tabs")->GetComponent<krvo::TabGroup>();
    ASSERT_EQ(group->Current()->Index(), 0);
    krvo::AccountManager::Instance().MyAccount.externalIds.FB.clear();
    group->ActiveTab(1);
    Frames(3);
    EXPECT_EQ(Message(), krvo::LanguageManager::Get("referral_error_message_facebook_account"));
    EXPECT_EQ(group->Current()->Index(), 1) << "until the message closes";
    krvo::BasePopup* message = Controller().ActivePopups().back();
    uitest::Click(message->Object(), "PopupView/OkeButton");
    // The tab changes back as the message closes, so the closing has to run its course before the
    // index is read.
    core.Advance(1.0);
    EXPECT_EQ(group->Current()->Index(), 0);

    krvo::AccountManager::Instance().MyAccount.externalIds.FB = "fb-1";
    group->ActiveTab(1);
    Frames(3);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(group->Current()->Index(), 1);
    // The account lives in a shared instance, so the id is removed to keep it from reaching later
    // tests.
    krvo::AccountManager::Instance().MyAccount.externalIds.FB.clear();
}

}  // namespace
