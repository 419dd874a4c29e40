// The dice game end to end: the app's room layer and table scene against the local realtime
// server's own dice rooms on a stepped clock, beside a second player on a plain realtime
// client. A quick join creates the room and the second player's find joins it, a round runs its
// phases in order with bets from both, and every balance the table shows is the store's; while
// the game is locked the join is refused and the refusal reaches the room layer's error event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/WebServiceTestSupport.h"
#include "devserver/realtime/BauCuaRoomExtension.h"
#include "devserver/webservice/Database.h"
#include "devserver/webservice/WebServiceTableBackend.h"
#include "minigames/BauCuaPlayerController.h"
#include "minigames/BauCua_PlayerControl.h"
#include "minigames/DiceTableWorld.h"
#include "platform/engine/Clock.h"
#include "platform/realtime/MatchExpression.h"

namespace realtimetest {
namespace {

using platform::ParamObject;

constexpr int64_t PHASE_MS = 1'000;

// A second player on a plain realtime client, signed in through the web service by a device
// of its own; it keeps what it is sent.
struct OtherPlayer {
    platform::RealtimeClient client;
    std::unique_ptr<wstest::Client> web;
    std::string accountId;
    std::vector<std::pair<std::string, ParamObject>> got;
    std::optional<std::vector<platform::Room>> found;
    std::optional<std::string> roomName;
    bool loggedIn = false;

    [[nodiscard]] size_t Count(const std::string& cmd) const {
        return static_cast<size_t>(
            std::count_if(got.begin(), got.end(), [&](const auto& m) { return m.first == cmd; }));
    }
};

class DiceRounds : public DiceRoomWorld {
protected:
    void StartRealtime() override {
        devserver::RealtimeServerSettings settings;
        settings.port = 0;
        settings.zones = {ZONE};
        settings.tickInterval = std::chrono::milliseconds(0);  // the test steps the clock
        realtime = std::make_unique<devserver::RealtimeServer>(settings, web->Verifier());
        auto recording = std::make_unique<RecordingZone>();
        zone = recording.get();
        realtime->SetZoneExtension(ZONE, std::move(recording));
        backend = std::make_unique<devserver::WebServiceTableBackend>(*web);
        devserver::BauCuaSettings dice;
        dice.roundStartMs = dice.shuffleMs = dice.betTimeMs = dice.readyMs = dice.openMs =
            dice.showResultMs = dice.roundEndMs = PHASE_MS;
        dice.seed = 29;
        dice.clock = [this] {
            return clock.NowMs();
        };
        devserver::BauCuaRoomExtension::Register(*realtime, *backend, dice);
        ASSERT_TRUE(realtime->Start());
        web->SetRealtimeEndpoint("127.0.0.1", realtime->Port());
    }

    void TearDown() override {
        if (other) {
            other->client.Disconnect();
        }
        DiceRoomWorld::TearDown();
    }

    void SetBalances(const std::string& accountId, int64_t chips, int64_t gems) {
        auto& db = web->Store().Db();
        auto lock = db.Lock();
        devserver::Statement s(db, "UPDATE accounts SET chips = ?2, gems = ?3 WHERE id = ?1");
        s.Bind(1, accountId).Bind(2, chips).Bind(3, gems).Run();
    }
    int64_t StoreChips(const std::string& accountId) {
        return web->Store().AccountById(accountId)->chips;
    }

    // Frames of the app, with the second player's events taken in as well.
    bool PumpAll(const std::function<bool()>& done) {
        return Pump([&] {
            if (other) {
                other->client.ProcessEvents();
            }
            return done();
        });
    }

    // Moves the rooms' clock one phase on and runs what is due.
    void StepPhase() {
        realtime->Execute([&](devserver::RealtimeServer& s) {
            clock.Advance(PHASE_MS);
            s.TickRooms();
        });
        // Whatever the phase sent has reached both players once a marker sent after it has.
        PushAndWait("tn.99");
        if (other && other->roomName) {
            const size_t before = other->got.size();
            realtime->Execute([&](devserver::RealtimeServer& s) {
                if (const devserver::RealtimeUser* user =
                        s.FindUserByName(ZONE, other->accountId)) {
                    s.Send("tn.99", {}, {user->Id()});
                }
            });
            ASSERT_TRUE(PumpAll(
                [&] { return other->got.size() > before && other->got.back().first == "tn.99"; }));
        }
    }

    void SignInOther(int64_t chips) {
        other = std::make_unique<OtherPlayer>();
        other->web = std::make_unique<wstest::Client>(web->Port());
        const Json reply = other->web->DeviceLogin("dice-other");
        other->accountId = reply.at("userId").get<std::string>();
        SetBalances(other->accountId, chips, 0);
        other->client.ExtensionResponseHandler.Add(
            [this](const std::string& cmd, const ParamObject& params, const platform::Room*) {
                other->got.emplace_back(cmd, params);
            });
        other->client.FindRoomsResultHandler.Add(
            [this](const std::vector<platform::Room>& rooms) { other->found = rooms; });
        other->client.RoomJoinHandler.Add(
            [this](const platform::Room& room) { other->roomName = room.name; });
        other->client.LoginHandler.Add(
            [this](const platform::RealtimeLogin&) { other->loggedIn = true; });
        bool connected = false;
        other->client.ConnectionHandler.Add([&](bool ok, const std::string&) { connected = ok; });
        platform::RealtimeSettings settings;
        settings.port = realtime->Port();
        settings.zone = ZONE;
        other->client.Connect(settings);
        ASSERT_TRUE(PumpAll([&] { return connected; }));
        other->client.ConnectionHandler.Clear();
        other->client.Login(other->accountId, reply.at("accessToken").get<std::string>(), ZONE);
        ASSERT_TRUE(PumpAll([&] { return other->loggedIn; }));
    }

    // The app's find, as the second player makes it.
    void OtherQuickJoin(const std::string& tableType) {
        platform::MatchExpression expression("gameType", platform::MatchOperator::Equals,
                                             platform::ParamValue(std::string("baucua")));
        expression
            .And("tableType", platform::MatchOperator::Equals, platform::ParamValue(tableType))
            .And(platform::MatchExpression::HAS_FREE_PLAYER_SLOTS, platform::MatchOperator::Equals,
                 platform::ParamValue(true));
        other->found.reset();
        ASSERT_TRUE(other->client.FindRooms(expression, "", 10));
        ASSERT_TRUE(PumpAll([&] { return other->found.has_value(); }));
        ASSERT_EQ(other->found->size(), 1u);
        ASSERT_TRUE(other->client.JoinRoom(other->found->front().name));
        ASSERT_TRUE(PumpAll([&] { return other->roomName.has_value(); }));
        ASSERT_TRUE(other->client.SendExtensionRequest(
            "tn.5", {}, other->client.GetRoomByName(*other->roomName)));
    }

    devserver::SteppedClock clock;
    std::unique_ptr<devserver::WebServiceTableBackend> backend;
    std::unique_ptr<OtherPlayer> other;
};

TEST_F(DiceRounds, AQuickJoinCreatesTheRoomASecondPlayerJoinsItAndARoundSettlesAsTheStoreSays) {
    SetBalances(myId, 1'000'000, 40);
    rooms->QuickJoin("baucua", "chip");
    ASSERT_TRUE(PumpAll([&] {
        game = krvo::BauCua_GameController::Instance();
        return rooms->IsInGame && game != nullptr && game->MyPlayer != nullptr;
    }));
    EXPECT_TRUE(SawWebEvent("room_create"));
    EXPECT_EQ(rooms->roomInfo.maxPlayers, 7);
    EXPECT_EQ(rooms->roomInfo.tableType, "chip");
    ASSERT_EQ(rooms->CurrentRoom->variables.size(), 3u);
    EXPECT_EQ(rooms->CurrentRoom->maxSpectators, 0);
    // The server seats the creator first, with the store's balances.
    EXPECT_EQ(game->MyPlayer->playerId, 0);
    EXPECT_EQ(game->MyPlayer->playerInfo->chip, 1'000'000);
    EXPECT_EQ(game->MyPlayer->playerInfo->gem, 40);
    // The ready signal brings the last dice.
    ASSERT_TRUE(WaitDispatched("gn", 1));

    SignInOther(300'000);
    OtherQuickJoin("chip");
    EXPECT_EQ(*other->roomName, rooms->roomInfo.id);
    ASSERT_TRUE(PumpAll([&] { return game->Players[1]->HasData(); }));
    EXPECT_EQ(game->Players[1]->playerInfo->id, other->accountId);
    EXPECT_EQ(game->Players[1]->playerInfo->chip, 300'000);
    krvo::BauCuaPlayerController* seats = engine::FindObjectOfType<krvo::BauCuaPlayerController>();
    EXPECT_EQ(seats->SeatAt(1)->PlayerData(), game->Players[1].get());

    // The round that began at the creator's join is under way: on to the next one's start.
    for (int step = 0; step < 10 && game->CurrentGamePhase != krvo::GamePhase::RoundStart; ++step) {
        StepPhase();
    }
    ASSERT_EQ(game->CurrentGamePhase, krvo::GamePhase::RoundStart);

    // One round, phase by phase: only the betting time lets a bet go out.
    std::vector<std::pair<krvo::GamePhase, bool>> phases;
    const auto record = [&] {
        phases.emplace_back(game->CurrentGamePhase, game->CanAction);
    };
    game->OnShuffleHandler.Add(record);
    game->OnBetTimeHandler.Add(record);
    game->OnReadyHandler.Add(record);
    game->OnOpenHandler.Add([&](const krvo::OpenMessage&) { record(); });
    game->OnShowResultHandler.Add([&](const krvo::ShowResultMessage&) { record(); });
    game->OnRoundEndHandler.Add(record);
    std::vector<krvo::ActionMessage> bets;
    game->OnActionHandler.Add([&](const krvo::ActionMessage& m) { bets.push_back(m); });
    std::optional<krvo::ShowResultMessage> result;
    game->OnShowResultHandler.Add([&](const krvo::ShowResultMessage& m) { result = m; });
    const int64_t before = StoreChips(myId);
    EXPECT_EQ(game->MyPlayer->playerInfo->chip, before);

    krvo::BauCua_PlayerControl* picker = engine::FindObjectOfType<krvo::BauCua_PlayerControl>();
    for (int step = 0; step < 6; ++step) {
        StepPhase();
        if (game->CurrentGamePhase == krvo::GamePhase::BetTime) {
            // The player taps two faces at the first level; the other bets on a third.
            picker->Bet(krvo::BetType::Calabash);
            picker->Bet(krvo::BetType::Crab);
            ParamObject bet;
            bet.PutInt("betType", 5).PutLong("bet", 20'000).PutUtfString("currencyType", "CHIP");
            ASSERT_TRUE(other->client.SendExtensionRequest(
                "gn.10", bet, other->client.GetRoomByName(*other->roomName)));
            ASSERT_TRUE(PumpAll([&] { return bets.size() == 3; }));
        }
    }
    using P = krvo::GamePhase;
    EXPECT_EQ(phases, (std::vector<std::pair<P, bool>>{{P::Shuffle, false},
                                                       {P::BetTime, true},
                                                       {P::Ready, false},
                                                       {P::Open, false},
                                                       {P::ShowResult, false},
                                                       {P::RoundEnd, false}}));

    ASSERT_EQ(bets.size(), 3u);
    const int64_t mine = 1'000;  // level 1,000 times the first toggle's 1
    EXPECT_EQ(bets[0].bet, mine);
    EXPECT_EQ(bets[1].totalBets[1], mine);
    EXPECT_EQ(bets[1].totalBets[4], mine);
    EXPECT_EQ(bets[2].playerId, 1);
    EXPECT_EQ(bets[2].totalBets[5], 20'000);
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->betResults.size(), 3u);

    // Every balance shown is the store's, in the seat entries and in the seats' boxes.
    Settle();
    EXPECT_EQ(game->MyPlayer->playerInfo->chip, StoreChips(myId));
    EXPECT_EQ(game->Players[1]->playerInfo->chip, StoreChips(other->accountId));
    EXPECT_EQ(seats->SeatAt(0)
                  ->PlayerItem()
                  ->Object()
                  .FindChild("Chip")
                  ->GetComponent<krvo::ChipBox>()
                  ->Chip(),
              StoreChips(myId));
    EXPECT_EQ(seats->SeatAt(1)
                  ->PlayerItem()
                  ->Object()
                  .FindChild("Chip")
                  ->GetComponent<krvo::ChipBox>()
                  ->Chip(),
              StoreChips(other->accountId));
    // The money moved as the dice say: a stake on a face shown k times pays stake x (k + 1).
    int64_t paid = 0;
    for (int32_t face : {1, 4}) {
        const auto shown = std::count(result->betResults.begin(), result->betResults.end(), face);
        paid += shown > 0 ? mine * (shown + 1) : 0;
    }
    EXPECT_EQ(StoreChips(myId), before - 2 * mine + paid);
}

TEST_F(DiceRounds, WhileTheGameIsLockedAJoinIsRefusedAndTheRefusalReachesTheRoomLayer) {
    OfferRoom("room-locked", "chip");
    web->Store().SetValue("baucua_unlock_at",
                          std::to_string(engine::Clock::NowUtcMs() + 3'600'000));
    std::vector<int16_t> errors;
    rooms->OnJoinRoomErrorHandler.Add([&](int16_t code) { errors.push_back(code); });
    // A quick join finds the room and is refused.
    rooms->QuickJoin("baucua", "chip");
    ASSERT_TRUE(PumpAll([&] { return !errors.empty(); }));
    EXPECT_EQ(errors[0], static_cast<int16_t>(platform::RealtimeErrorCode::RoomRefused));
    EXPECT_FALSE(rooms->IsInGame);
    // A quick join finding nothing opens a table; creating its room (joined at once) is
    // refused the same way.
    rooms->QuickJoin("baucua", "gem");
    ASSERT_TRUE(PumpAll([&] { return errors.size() == 2; }));
    EXPECT_TRUE(SawWebEvent("room_create"));
    EXPECT_EQ(errors[1], static_cast<int16_t>(platform::RealtimeErrorCode::RoomRefused));
    EXPECT_FALSE(rooms->IsInGame);

    // Open again, the same join goes through.
    web->Store().SetValue("baucua_unlock_at", std::to_string(engine::Clock::NowUtcMs() - 1));
    rooms->JoinRoom("room-locked");
    ASSERT_TRUE(PumpAll([&] { return rooms->IsInGame; }));
}

}  // namespace
}  // namespace realtimetest
