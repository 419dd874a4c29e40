// A whole game at the local server's real card table played through the table scene's own
// widgets: the headless table player taps the suggested cards and take or pass, the other
// seats are protocol drivers; the hand shown always holds the server's cards and the own
// seat's chips end equal to the store's balance.
#include <gtest/gtest.h>

#include "RealTableWorld.h"
#include "backend/AccountBulkJob.h"
#include "foundation/SceneConfig.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "shell/HeadlessTablePlayer.h"
#include "table/CardManager.h"
#include "table/InGame.h"
#include "table/InGameScene.h"
#include "table/Player.h"
#include "table/Seat.h"
#include "table/TableTemplates.h"
#include "ui/boxes/ChipBox.h"

namespace realtimetest {
namespace {

class SceneGame : public RealTableWorld {
protected:
    void SetUp() override {
        RealTableWorld::SetUp();
        engine::Screen::SetResolution(1280, 720);
        krvo::RegisterTableTemplates();
    }
    void TearDown() override {
        RealTableWorld::TearDown();
        engine::Screen::Reset();
    }

    void BuildScene() {
        engine::RectTransform& root = engine::CreateUiObject("InGameScene");
        root.SetAnchoredPosition({640, 360});
        root.SetSizeDelta({1280, 720});
        root.Object().AddComponent<engine::Canvas>();
        krvo::BuildInGameScene(root.Object());
        engineLoop->Step();
        engineLoop->Step();
    }

    // The hand shown holds exactly the cards the app was dealt and still holds.
    bool HandMatches() const {
        std::vector<std::string> shown =
            krvo::CardManager::Instance()->SouthCards().value_or(std::vector<std::string>{});
        std::vector<std::string> held = hand;
        std::sort(shown.begin(), shown.end());
        std::sort(held.begin(), held.end());
        return shown == held;
    }

    krvo::TableManager& table = krvo::TableManager::Instance();
    krvo::GameManager& game = krvo::GameManager::Instance();
};

TEST_F(SceneGame, AWholeGameIsPlayedByTapsOnTheScene) {
    table.Join(0, 0, 0);
    ASSERT_TRUE(PumpAll([&] { return game.MyPlayerId() >= 0; }));
    // The controller loads the table's scene (its builder stands in empty here); the scene's
    // tree goes into it.
    ASSERT_TRUE(PumpAll([] { return engine::Scenes::ActiveName() == krvo::SceneConfig::IN_GAME; }));
    engineLoop->Step();
    BuildScene();
    ASSERT_NE(krvo::InGame::Instance(), nullptr);
    for (int i = 0; i < 3; ++i) {
        tabletest::Driver& d = Sign("device-" + std::to_string(i));
        d.Send("t.1",
               platform::ParamObject().PutInt("v", 0).PutInt("tableType", 0).PutInt("gameType", 0));
        ASSERT_TRUE(PumpAll([&] { return d.seat >= 0; }));
    }
    Sync();
    krvo::HeadlessTablePlayer player;
    int mismatches = 0;
    for (int i = 0; i < 6000 && gamesEnded < 1; ++i) {
        Sync();
        const bool dealing = krvo::CardManager::Instance()->IsDealing();
        if (game.CanSendAction() && !dealing && !HandMatches()) {
            ++mismatches;
        }
        // A player answers within the turn: while the own turn is open, or the cards are still
        // flying in, only the app's frames run, not the server's clock.
        bool acted = player.Look() || dealing || game.CanSendAction();
        if (acted) {
            engineLoop->Step();
        }
        for (auto& driver : drivers) {
            if (driver->client.IsConnected() && driver->OnTurn()) {
                driver->Act();
                acted = true;
            }
        }
        if (!acted) {
            Step(500);
        }
    }
    ASSERT_GE(gamesEnded, 1) << "the game did not end";
    EXPECT_FALSE(player.CardTaps().empty()) << "no card was tapped";
    const auto& taps = player.Driver().Taps();
    EXPECT_TRUE(std::any_of(taps.begin(), taps.end(), [](const std::string& tap) {
        return tap.ends_with("/TakeButton");
    })) << "take was never tapped";
    EXPECT_TRUE(takenBack.empty());
    EXPECT_EQ(mismatches, 0);
    Sync();
    const krvo::Player* own = krvo::InGame::Instance()->FindPlayerByPlayerId(game.MyPlayerId());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetSeat()->Index(), 0) << "the own seat is at the bottom";
    EXPECT_EQ(game.MyPlayer()->Chip, StoreChips(myId));
    const auto* chips = own->Object().GetComponentInChildren<krvo::ChipBox>(true);
    ASSERT_NE(chips, nullptr);
    EXPECT_EQ(chips->Chip(), StoreChips(myId));
}

TEST_F(SceneGame, AnAccountAnsweredAfterItsPanelIsGoneTouchesNothing) {
    table.Join(0, 0, 0);
    ASSERT_TRUE(PumpAll([&] { return game.MyPlayerId() >= 0; }));
    ASSERT_TRUE(PumpAll([] { return engine::Scenes::ActiveName() == krvo::SceneConfig::IN_GAME; }));
    engineLoop->Step();
    BuildScene();
    krvo::AccountBulkJob* accounts = krvo::AccountBulkJob::Instance();
    ASSERT_NE(accounts, nullptr);
    tabletest::Driver& d = Sign("device-0");
    d.Send("t.1",
           platform::ParamObject().PutInt("v", 0).PutInt("tableType", 0).PutInt("gameType", 0));
    ASSERT_TRUE(PumpAll([&] { return d.seat >= 0; }));
    Sync();
    // The other player's panel asked for its account; the scene goes before the answer.
    ASSERT_GT(accounts->QueuedCount(), 0U);
    engine::Destroy(krvo::InGame::Instance()->Object());
    engineLoop->Step();
    bool answered = false;
    accounts->GetAccount(
        d.accountId, [&](const krvo::Account&) { answered = true; },
        [&](const std::string&) { answered = true; });
    EXPECT_TRUE(PumpAll([&] { return answered; }));
}

}  // namespace
}  // namespace realtimetest
