// The app's road from its first frame to home with the realtime login, as a player on a fresh
// device takes it, and what a backend restart in the middle of a session does to it.
#include <gtest/gtest.h>

#include "AppWorld.h"
#include "backend/RewardManager.h"
#include "economy/AdsController.h"
#include "economy/FacebookHelper.h"
#include "economy/SignInWithAppleHelper.h"
#include "shell/GlobalManager.h"
#include "ui/effects/GameEffect.h"
#include "ui/popups/GameMessage.h"
#include "ui/popups/PopupQueue.h"

namespace {

using apptest::AppWorld;

TEST_F(AppWorld, AFreshDeviceRunsFromConfigToHomeAndTheRealtimeZone) {
    engine::LogCapture log;
    ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
    // The language is answered on the first start, which shows "Language" and comes back.
    EXPECT_EQ(scenes, (std::vector<std::string>{"Config", "Login", "Language", "Login",
                                                "SetupNewPlayer", "Home"}));
    EXPECT_TRUE(RunUntil([&] { return InZone(); }));

    // Each step of the road is in the log.
    for (const char* line :
         {"Scene: Config", "Scene: Login", "LanguagePopup/PopupView/SelectButton",
          "FAQSPopup/PopupView/AcceptButton", "[UI] tap Login/GuestButton", "[App] guest login",
          "Scene: SetupNewPlayer", "[UI] type SetupNewPlayer/UpdateNameView", "Scene: Home"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
    // The set-up named the new player on the backend.
    const std::string id = krvo::AccountManager::Instance().MyAccount.Id();
    EXPECT_EQ(web->Store().AccountById(id)->name, krvo::HeadlessPlayer::SetupName(id));
}

TEST_F(AppWorld, TheFirstLoginOpensTheDailyBonusAndTheStartPlacedToastsAndRewardFlights) {
    engine::LogCapture log;
    ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Popup: NewDailyBonusPopup"); }));
    EXPECT_TRUE(krvo::PopupController::Instance()->IsActive("NewDailyBonusPopup"));

    // The toast host and the reward-flight layer are in the tree, kept across the scenes the
    // road went through.
    krvo::GameMessage* toasts = krvo::GameMessage::Instance();
    krvo::GameEffect* flights = krvo::GameEffect::Instance();
    ASSERT_NE(toasts, nullptr);
    ASSERT_NE(flights, nullptr);
    EXPECT_TRUE(toasts->Object().IsPersistent());
    EXPECT_TRUE(flights->Object().IsPersistent());
    auto shown = [](const engine::SceneObject& parent) {
        size_t count = 0;
        for (const engine::SceneObject* child : parent.Children()) {
            count += child->ActiveSelf() && !child->IsDestroyed() ? 1 : 0;
        }
        return count;
    };
    toasts->AddMessage("Copied");
    ASSERT_TRUE(RunUntil([&] { return shown(toasts->Object()) == 1; }));
    krvo::GameEffect::AddChipEffect(5'000, {0, 0, 0}, {100, 900, 0}, 0);
    ASSERT_TRUE(RunUntil([&] { return shown(flights->Object()) == 5; }));
    EXPECT_NE(krvo::RewardManager::Instance(), nullptr);
    EXPECT_NE(krvo::PopupQueue::Instance(), nullptr);
    for (const bool placed :
         {krvo::AdsController::Instance() != nullptr, krvo::FacebookHelper::Instance() != nullptr,
          krvo::SignInWithAppleHelper::Instance() != nullptr}) {
        EXPECT_TRUE(placed);
    }
    // The gathered main instances are the live ones.
    EXPECT_EQ(krvo::GlobalManager::Controller(), &Controller());
    EXPECT_EQ(krvo::GlobalManager::RealtimeManager(), krvo::RealtimeManager::Instance());
    EXPECT_NE(krvo::GlobalManager::WSmanager(), nullptr);
    EXPECT_NE(krvo::GlobalManager::PopupManager(), nullptr);
}

TEST_F(AppWorld, ARestartedBackendIsReconnectedAndWhatWasSentMeanwhileIsNotLost) {
    ASSERT_TRUE(RunUntil(HomeAndConnected)) << "stuck on " << Scene();
    // The reconnection waits until no popup is open.
    ASSERT_TRUE(CloseDailyBonus());
    std::vector<krvo::ConnectType> states;
    Controller().ConnectHandler.Add([&](krvo::ConnectType type) { states.push_back(type); });
    const std::string id = krvo::AccountManager::Instance().MyAccount.Id();

    StopBackends();
    ASSERT_TRUE(
        RunUntil([] { return Controller().SystemConnectType() == krvo::ConnectType::None; }));
    // A request sent while the backend is away waits for it.
    bool renamed = false;
    krvo::AccountManager::Instance().UpdateName("Back Again",
                                                [&](const std::string&) { renamed = true; }, {});
    const int64_t downUntil = frames + 10 * 60;
    ASSERT_FALSE(RunUntil([&] { return renamed || frames >= downUntil; }) && renamed);

    StartBackends();
    ASSERT_TRUE(RunUntil([&] { return renamed && HomeAndConnected() && InZone(); }))
        << "renamed " << renamed << ", scene " << Scene();
    EXPECT_EQ(web->Store().AccountById(id)->name, "Back Again");
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), krvo::ConnectType::None);
    EXPECT_EQ(states.back(), krvo::ConnectType::Connected);
    EXPECT_NE(std::find(states.begin(), states.end(), krvo::ConnectType::Connecting), states.end());
    EXPECT_EQ(scenes.back(), "Home");
}

}  // namespace
