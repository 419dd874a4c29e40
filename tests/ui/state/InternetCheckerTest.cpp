/*
 * Drives the internet checker through its offline message, its ping timeout and its retry, using a
 * scripted network and stepped game time. The checker reads reachability first and sends a ping
 * only when a network is there; an answer connects it, while silence or no network leads to the
 * message. Confirming the message starts another check after a three second wait. The first
 * fixture records the message in place of a dialog, and the second lets the real popup open and
 * clicks its button. Both install the probe before a checker is placed.
 */
#include "ui/state/InternetChecker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "foundation/FrameFixture.h"
#include "foundation/LanguageManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/Services.h"
#include "ui/popups/CommonPopupTemplates.h"
#include "ui/popups/MessagePopup.h"

namespace {

using krvo::InternetChecker;
using platform::NetworkReachability;

// The network as a test sets it: airplane mode, or echoes that are answered or not. A real
// network that drops echoes cannot be made on this machine.
class ScriptedProbe final : public platform::INetworkProbe {
public:
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // Read when a ping starts, so a change affects later pings and not one already in flight.
    bool answer = false;
    int pings = 0;
    NetworkReachability Reachability() override { return reachability; }
    std::shared_ptr<platform::Ping> StartPing(const std::string& address) override {
        ++pings;
        lastAddress = address;
        // An answered ping is complete before the caller gets it, with a time of 12 ms. For an
        // unanswered one nothing here ever sets done, so the checker has to give up by its own
        // timeout.
        auto state = std::make_shared<platform::Ping::State>();
        if (answer) {
            state->timeMs = 12;
            state->done = true;
        }
        return std::make_shared<platform::Ping>(state);
    }
    std::string lastAddress;
};

class InternetCheckerTest : public foundationtest::FrameFixture {
protected:
    InternetCheckerTest() {
        auto probe = std::make_unique<ScriptedProbe>();
        // The raw pointer is taken before the move because the services own the probe afterwards.
        // It is valid until they are reset in the destructor.
        network = probe.get();
        platform::Services::SetNetworkProbe(std::move(probe));
        // The recorder captures this fixture, so it must be removed before the fixture goes away.
        // It keeps the confirm callback without calling it, which lets a test decide when the
        // player answers.
        InternetChecker::SetMessageShower([this](const std::string& title,
                                                 const std::string& content,
                                                 std::function<void()> onConfirm) {
            shownAt.push_back(engine::Time::GameTime());
            lastTitle = title;
            lastContent = content;
            confirm = std::move(onConfirm);
        });
    }
    ~InternetCheckerTest() override {
        InternetChecker::SetMessageShower({});
        platform::Services::Reset();
    }
    InternetChecker& Place() {
        return engine::CreateObject("checker").AddComponent<InternetChecker>();
    }

    ScriptedProbe* network = nullptr;
    std::vector<double> shownAt;
    std::string lastTitle, lastContent;
    std::function<void()> confirm;
};

TEST_F(InternetCheckerTest, InAirplaneModeTheMessageShowsAtOnceWithoutAPing) {
    network->reachability = NetworkReachability::NotReachable;
    InternetChecker& checker = Place();
    core.Step();
    ASSERT_EQ(shownAt.size(), 1u);
    EXPECT_EQ(network->pings, 0);
    EXPECT_FALSE(checker.InternetConnectBool());
    EXPECT_EQ(lastTitle, krvo::LanguageManager::Get("MESSAGE_POPUP_TITLE_ERROR"));
    EXPECT_EQ(lastContent, krvo::LanguageManager::Get("MESSAGE_POPUP_CONTENT_INTERNET_ERROR"));
}

TEST_F(InternetCheckerTest, AnUnansweredPingShowsTheMessageOnTheFirstTickFiveSecondsOn) {
    InternetChecker& checker = Place();
    core.Step();
    ASSERT_EQ(network->pings, 1);
    EXPECT_EQ(network->lastAddress, InternetChecker::pingAddress);
    // The two advances bracket the timeout: nothing at 4.9 seconds, one message by 6.1. The
    // message may come later than 5.0 because the checker looks at the ping on ticks. The recorded
    // times are game times, not spans since the checker was placed, so the bounds count on a clock
    // starting near zero.
    core.Advance(4.9);
    EXPECT_TRUE(shownAt.empty());
    EXPECT_TRUE(checker.PingInFlight());
    core.Advance(1.2);
    ASSERT_EQ(shownAt.size(), 1u);
    EXPECT_GE(shownAt[0], 5.0);
    EXPECT_LT(shownAt[0], 6.1);
    EXPECT_FALSE(checker.PingInFlight());
    core.Advance(10);
    EXPECT_EQ(shownAt.size(), 1u) << "no new check before the player confirms";
}

TEST_F(InternetCheckerTest, AnAnsweredPingConnectsAndStartsNoFurtherPings) {
    network->answer = true;
    InternetChecker& checker = Place();
    core.Step();
    core.Advance(1.1);
    EXPECT_TRUE(checker.InternetConnectBool());
    // Twenty seconds is well past the five second timeout, so a checker that kept pinging or
    // timing out after the answer would be caught.
    core.Advance(20);
    EXPECT_TRUE(shownAt.empty());
    EXPECT_EQ(network->pings, 1);
}

TEST_F(InternetCheckerTest, ConfirmingWhileStillOfflineShowsTheMessageAgainThreeSecondsLater) {
    network->reachability = NetworkReachability::NotReachable;
    Place();
    core.Step();
    ASSERT_EQ(shownAt.size(), 1u);
    core.Advance(1);
    // The wait is measured from the confirm, not from the first message. At 2.9 seconds there is
    // still one message and at 3.1 there are two; the 0.05 tolerance leaves room for the frame on
    // which the wait ends.
    const double confirmedAt = engine::Time::GameTime();
    confirm();
    core.Advance(2.9);
    EXPECT_EQ(shownAt.size(), 1u);
    core.Advance(0.2);
    ASSERT_EQ(shownAt.size(), 2u);
    EXPECT_NEAR(shownAt[1] - confirmedAt, 3.0, 0.05);
}

TEST_F(InternetCheckerTest, ConfirmingOnceTheNetworkIsBackPingsAndConnects) {
    network->reachability = NetworkReachability::NotReachable;
    InternetChecker& checker = Place();
    core.Step();
    // The network comes back before the confirm, but the single message has already been shown.
    // The 4.5 seconds cover the three second wait and then the tick that sees the answer.
    network->reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    network->answer = true;
    confirm();
    core.Advance(4.5);
    EXPECT_EQ(network->pings, 1);
    EXPECT_TRUE(checker.InternetConnectBool());
    EXPECT_EQ(shownAt.size(), 1u);
}

TEST_F(InternetCheckerTest, AConfirmAfterTheSceneEndedDoesNothing) {
    network->reachability = NetworkReachability::NotReachable;
    InternetChecker& checker = Place();
    core.Step();
    // The test still holds the confirm callback after its checker is gone, so calling it must do
    // nothing. Advancing 4 seconds goes past the retry wait, where a leftover check would show a
    // second message.
    engine::Destroy(checker.Object());
    core.Step();
    confirm();
    core.Advance(4);
    EXPECT_EQ(shownAt.size(), 1u);
}

}  // namespace

namespace {

// Sets no message shower, so the checker opens its own popup; that needs the common templates
// registered first.
class InternetCheckerDialogTest : public foundationtest::FrameFixture {
protected:
    InternetCheckerDialogTest() {
        auto probe = std::make_unique<ScriptedProbe>();
        probe->reachability = NetworkReachability::NotReachable;
        network = probe.get();
        platform::Services::SetNetworkProbe(std::move(probe));
        krvo::RegisterCommonPopupTemplates();
    }
    ~InternetCheckerDialogTest() override { platform::Services::Reset(); }
    static void ClickOk(const krvo::MessagePopup& popup) {
        for (engine::Button* button : popup.Object().GetComponentsInChildren<engine::Button>()) {
            // The button is found by its object name among all buttons of the popup. If none
            // matches, nothing is clicked and the ping count at the end of the test fails.
            if (button->Object().Name() == "OkeButton") {
                engine::PointerEventData click;
                button->OnPointerClick(click);
            }
        }
    }
    ScriptedProbe* network = nullptr;
};

TEST_F(InternetCheckerDialogTest, TheMessageDialogShowsTheErrorAndItsOkChecksAgain) {
    engine::CreateObject("checker").AddComponent<InternetChecker>();
    core.Advance(0.5);
    auto* popup = engine::FindObjectOfType<krvo::MessagePopup>();
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> texts;
    for (engine::Text* text : popup->Object().GetComponentsInChildren<engine::Text>()) {
        texts.push_back(text->GetText());
    }
    // The error text may be in any label of the dialog, so the layout can change without breaking
    // this check.
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        krvo::LanguageManager::Get("MESSAGE_POPUP_CONTENT_INTERNET_ERROR")),
              texts.end());
    network->reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    network->answer = true;
    ClickOk(*popup);
    // The retry wait is bracketed: no ping 2.5 seconds after the click, one after 4.5. The first
    // check sent none because the network was unreachable.
    core.Advance(2.5);
    EXPECT_EQ(network->pings, 0);
    core.Advance(2.0);
    EXPECT_EQ(network->pings, 1);
}

}  // namespace
