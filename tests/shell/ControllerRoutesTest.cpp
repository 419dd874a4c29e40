// The app controller's start-up and its routes between scenes, frame by frame.

#include <gtest/gtest.h>

#include <functional>

#include "ControllerTestSupport.h"
#include "foundation/StorageManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "screens/FriendView.h"

namespace controllertest {
namespace {

// These tests tell three things apart. Scene() changes within the route call itself, the engine's
// active scene is checked a frame later, and the loading mark, read with IsLoaddingScene, stays
// until a scene view starts or EndLoadScene clears it by hand. The load counter catches what the
// scene name cannot show: a scene loaded again, or a route that loaded nothing.
class ControllerRoutes : public ControllerTest {
protected:
    // A new run of the controller: the old one is removed, a new one made from storage.
    KRVO_Controller& Recreate() {
        // The frame completes the removal, which the null Instance confirms, and only then can a
        // new controller take the place. The one returned has read its stored record but has not
        // run a frame yet, so a test can still subscribe to it before its first frame.
        engine::Destroy(controller->Object());
        Frame();
        EXPECT_EQ(KRVO_Controller::Instance(), nullptr);
        controller = &engine::CreateObject("Controller").AddComponent<KRVO_Controller>();
        return *controller;
    }

    // Counts the immediate loads from now on.
    int CountLoads() {
        // Each call adds another subscriber. A second call in the same test would count every load
        // twice unless the handler is cleared in between.
        loads = 0;
        krvo::SceneLoader::OnLoadSceneCompletedHandler.Add([this](const std::string&) { ++loads; });
        return loads;
    }

    int loads = 0;
};

TEST_F(ControllerRoutes, TheFirstRouteLoadsConfigAndItsRootViewClearsTheMark) {
    EXPECT_EQ(Scene(), "Config");
    EXPECT_EQ(engine::Scenes::ActiveName(), "Config");
    EXPECT_TRUE(controller->IsLoaddingScene());
    // The mark outlives the load itself by a few frames, and three are enough for Config's root
    // view to start and clear it.
    Frame();
    Frame();
    Frame();
    EXPECT_FALSE(controller->IsLoaddingScene());
}

TEST_F(ControllerRoutes, EveryRouteLoadsItsSceneAtOnceWithTheMarkSet) {
    using Route = std::function<void(KRVO_Controller&)>;
    // "Config" stands last because the fixture starts there: as the first route it would lead to
    // the current scene and set no mark. GotoFriend is wrapped in a lambda since it needs a tab
    // number.
    const std::vector<std::pair<Route, std::string>> routes{
        {&KRVO_Controller::GotoLogin, "Login"},
        {&KRVO_Controller::GotoHome, "Home"},
        {&KRVO_Controller::GotoLobby, "Lobby"},
        {&KRVO_Controller::GotoAgency, "Agency"},
        {&KRVO_Controller::GotoSettup, "SetupNewPlayer"},
        {&KRVO_Controller::GotoBauCuaInGame, "BauCuaInGame"},
        {&KRVO_Controller::GotoBauCuaHome, "BauCuaHome"},
        {&KRVO_Controller::GotoDailyWheel, "DailyWheel"},
        {&KRVO_Controller::GotoLuckyTicket, "LuckyTicket"},
        {&KRVO_Controller::GotoVip, "VIP"},
        {&KRVO_Controller::GotoChat, "Chat"},
        {&KRVO_Controller::GotoLeaderboard, "Leaderboard"},
        {[](KRVO_Controller& c) { c.GotoFriend(1); }, "Friend"},
        {&KRVO_Controller::GotoStore, "BorderShop"},
        {&KRVO_Controller::GotoLevel, "Level"},
        {&KRVO_Controller::GotoPolicy, "Policy"},
        {&KRVO_Controller::GotoMessage, "Message"},
        {&KRVO_Controller::GotoConfig, "Config"},
    };
    for (const auto& [route, scene] : routes) {
        SCOPED_TRACE(scene);
        // Clears the mark of the previous route, so the mark seen below was set by this one.
        controller->EndLoadScene();
        route(*controller);
        EXPECT_EQ(Scene(), scene);
        EXPECT_TRUE(controller->IsLoaddingScene());
        Frame();
        EXPECT_EQ(engine::Scenes::ActiveName(), scene);
    }
}

TEST_F(ControllerRoutes, ARouteToTheCurrentSceneDoesNothing) {
    controller->GotoHome();
    Frame();
    controller->EndLoadScene();
    CountLoads();
    controller->GotoHome();
    EXPECT_FALSE(controller->IsLoaddingScene());
    EXPECT_EQ(loads, 0);
}

TEST_F(ControllerRoutes, TheTableSceneLoadsHalfASecondLaterEvenWhenCurrent) {
    // The second round starts with "InGame_2" already current and must still load it, unlike the
    // other routes. In both rounds nothing has loaded at 0.4 seconds and exactly one load has
    // happened by 0.6.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        controller->EndLoadScene();
        CountLoads();
        controller->GotoIngame();
        EXPECT_TRUE(controller->IsLoaddingScene()) << "marked at once";
        engineLoop->Advance(0.4);
        EXPECT_EQ(loads, 0);
        engineLoop->Advance(0.2);
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(Scene(), "InGame_2");
        // Removes this round's counter. With it still subscribed, the single load of the next
        // round would count as 2.
        krvo::SceneLoader::OnLoadSceneCompletedHandler.Clear();
    }
}

TEST_F(ControllerRoutes, FriendOnFriendOnlyChangesTheTabItOpensWith) {
    controller->GotoFriend(1);
    Frame();
    controller->EndLoadScene();
    CountLoads();
    controller->GotoFriend(2);
    // The tab is static, so it can be set without the view being loaded again; it holds for the
    // next time the view opens.
    EXPECT_EQ(krvo::FriendView::DefaultTab, 2);
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(controller->IsLoaddingScene());
}

TEST_F(ControllerRoutes, ScenesWithoutASceneViewKeepTheMarkUntilOneStarts) {
    const std::vector<std::function<void(KRVO_Controller&)>> routes{
        &KRVO_Controller::GotoAgency, &KRVO_Controller::GotoSettup, &KRVO_Controller::GotoLevel,
        &KRVO_Controller::GotoPolicy};
    for (const auto& route : routes) {
        route(*controller);
        // Five frames are more than the four that suffice for Home below, so a mark still set here
        // is not merely late.
        for (int i = 0; i < 5; ++i) {
            Frame();
        }
        EXPECT_TRUE(controller->IsLoaddingScene()) << Scene();
        controller->GotoHome();
        for (int i = 0; i < 4; ++i) {
            Frame();
        }
        EXPECT_FALSE(controller->IsLoaddingScene());
    }
}

TEST_F(ControllerRoutes, ChangingTheLanguagePassesThroughThePauseSceneWithoutTheMark) {
    controller->GotoHome();
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    ASSERT_FALSE(controller->IsLoaddingScene());
    controller->ChangeLanguage(39);
    EXPECT_EQ(Scene(), "Language");
    EXPECT_FALSE(controller->IsLoaddingScene());
    EXPECT_EQ(krvo::LanguageManager::Instance().Language(), 39);
    EXPECT_EQ(krvo::StorageManager::LoadJson<krvo::AppData>("Controller.AppData").language, 39);
    Frame();
    controller->GoBackSceneAfterChangeLanguage();
    EXPECT_EQ(Scene(), "Home");
    EXPECT_FALSE(controller->IsLoaddingScene());

    controller->ChangeLanguage(5);  // any other number shows English, but is what is kept
    EXPECT_EQ(krvo::LanguageManager::Instance().Language(), 10);
    EXPECT_EQ(controller->AppData().language, 5);
}

TEST_F(ControllerRoutes, ChangingTheLanguageOnThePauseSceneLoadsNothingAndRemembersIt) {
    controller->ChangeLanguage(10);
    Frame();
    CountLoads();
    // This second change remembers "Language" as the scene to return to, in place of the one from
    // before the first change. Going back is then a route to the current scene and loads nothing.
    controller->ChangeLanguage(39);
    EXPECT_EQ(loads, 0);
    controller->GoBackSceneAfterChangeLanguage();
    EXPECT_EQ(loads, 0) << "the remembered scene is the pause scene itself";
    EXPECT_EQ(Scene(), "Language");
}

TEST_F(ControllerRoutes, CreationForcesTheCardStyleOnceAndSavesAtOnce) {
    // The fixture's controller was the first start: the default record, forced and saved.
    auto stored = krvo::StorageManager::LoadJson<krvo::AppData>("Controller.AppData");
    EXPECT_EQ(stored.cardContent, 1);
    EXPECT_FALSE(stored.forceCardContent);

    // The stored switch decides, not the value: with it off, a stored 3 is kept. Turned on again
    // below, the same 3 becomes 1 and the switch is saved as off.
    stored.cardContent = 3;
    krvo::StorageManager::SaveJson(stored, "Controller.AppData");
    Recreate();
    EXPECT_EQ(controller->AppData().cardContent, 3) << "not forced a second time";

    stored.forceCardContent = true;
    krvo::StorageManager::SaveJson(stored, "Controller.AppData");
    Recreate();
    EXPECT_EQ(controller->AppData().cardContent, 1);
    auto saved = krvo::StorageManager::LoadJson<krvo::AppData>("Controller.AppData");
    EXPECT_EQ(saved.cardContent, 1);
    EXPECT_FALSE(saved.forceCardContent);
}

TEST_F(ControllerRoutes, OnlyAStoredVietnameseRunsInVietnamese) {
    // Each pair is the stored number and the language shown. Anything but 39 falls back to 10,
    // including 0 and its direct neighbour 40.
    for (const auto& [stored, shown] :
         std::vector<std::pair<int32_t, int32_t>>{{39, 39}, {10, 10}, {0, 10}, {40, 10}}) {
        SCOPED_TRACE(stored);
        krvo::AppData data;
        data.language = stored;
        krvo::StorageManager::SaveJson(data, "Controller.AppData");
        Recreate();
        EXPECT_EQ(krvo::LanguageManager::Instance().Language(), shown);
    }
}

TEST_F(ControllerRoutes, TheFirstFrameSetsTheStateAndTheFrameRateFromTheModel) {
    krvo::KRVO_Model::Instance().SetSaveEnergyMode(true);
    Recreate();
    std::vector<krvo::ConnectType> states;
    // Subscribed after the creation and before the first frame, which works because the state is
    // raised in that frame. The energy mode was stored before the controller was made, so the 30
    // frames per second come from the model.
    controller->ConnectHandler.Add([&](krvo::ConnectType type) { states.push_back(type); });
    engine::LogCapture log;
    Frame();
    EXPECT_EQ(states, std::vector<krvo::ConnectType>{krvo::ConnectType::None});
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    EXPECT_TRUE(log.Contains("Save Energy Mode: True"));
    EXPECT_EQ(krvo::KRVO_Model::Instance().Version(), krvo::KRVO_Model::APP_VERSION);
}

TEST_F(ControllerRoutes, SaveEnergyModeSetsTheFrameRateAndStoresTheSwitch) {
    // The repeated false checks that switching off twice sets the rate, the stored value and the
    // log line again. A new log capture in each round keeps an earlier line from passing the
    // check.
    for (bool turnOn : {true, false, false}) {
        SCOPED_TRACE(turnOn);
        engine::LogCapture log;
        controller->SetSaveEnergyMode(turnOn);
        EXPECT_EQ(engine::Time::TargetFrameRate(), turnOn ? 30 : 60);
        EXPECT_EQ(krvo::StorageManager::LoadBool("SaveEnergyMode"), turnOn);
        EXPECT_TRUE(log.Contains(turnOn ? "Save Energy Mode: True" : "Save Energy Mode: False"));
    }
}

TEST_F(ControllerRoutes, StartGameMovesOnToLogin) {
    controller->StartGame();
    EXPECT_EQ(Scene(), "Login");
}

}  // namespace
}  // namespace controllertest
