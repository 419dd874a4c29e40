// The seat records and the game manager's seat feeding on their own: the events each change
// raises once, what an emptied seat keeps, and the offline mode's table.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "rules/server/ServerOffline.h"
#include "table/GameManager.h"
#include "table/PlayerInfo.h"
#include "table/Table.h"

namespace {

// Drives the seat, table-row and game-manager objects by direct calls, with no server or
// connection behind them. The first test collects handler calls in local vectors and compares them
// after a run of changes, so a repeated or missing event shows up as a wrong list. The second
// applies updates to a listed row, and the third fills the singleton game manager from an offline
// dealer and then empties it.
TEST(SeatRecord, EachChangeRaisesItsEventOnceAndAResetKeepsTheLastOccupant) {
    engine::Engine loop(engine::ClockKind::Manual);
    krvo::PlayerInfo seat(2);
    std::vector<std::pair<int64_t, int64_t>> chips;
    std::vector<krvo::ResultType> results;
    std::vector<bool> watching;
    int infos = 0;
    seat.UpdateChipHandler.Add([&](int64_t c, int64_t d) { chips.emplace_back(c, d); });
    seat.ChangeResultHandler.Add([&](krvo::ResultType r) { results.push_back(r); });
    seat.ChangeWatchingHandler.Add([&](bool w) { watching.push_back(w); });
    seat.UpdateInfoHandler.Add([&] { ++infos; });

    // A fresh seat already holds None, so this raises nothing; results ends up with Win alone.
    seat.SetResult(krvo::ResultType::None);
    krvo::PlayerJoinMessage record;
    record.PlayerId = 2;
    record.AccountId = "acc";
    record.Name = "Lan";
    record.Chip = 500;
    record.IsNPC = true;
    seat.UpdateData(record);
    // UpdateData has stored 500 without a chip event, so repeating the amount is silent; the next
    // call raises the new amount with its difference, 300 - 500 = -200.
    seat.UpdateChip(500);
    seat.UpdateChip(300);
    seat.SetResult(krvo::ResultType::Win);
    seat.SetResult(krvo::ResultType::Win);
    seat.UpdateWatching(true);
    seat.UpdateWatching(true);
    EXPECT_EQ(infos, 1);
    EXPECT_EQ(chips, (std::vector<std::pair<int64_t, int64_t>>{{300, -200}}));
    EXPECT_EQ(results, std::vector<krvo::ResultType>{krvo::ResultType::Win});
    EXPECT_EQ(watching, std::vector<bool>{true});
    ASSERT_TRUE(seat.FakeAccount.has_value());
    EXPECT_FALSE(seat.SkinBorderId.has_value());
    EXPECT_LE(seat.FakeAccount->ingameGift.gifts.size(), 2U);

    seat.ResetData();
    EXPECT_FALSE(seat.HasData);
    EXPECT_EQ(seat.Chip, 0);
    EXPECT_TRUE(seat.Name.empty());
    EXPECT_FALSE(seat.FakeAccount.has_value());
    EXPECT_EQ(seat.resultType, krvo::ResultType::None);
    // These two outlive the reset, so HasData and not a filled AccountId tells whether the seat is
    // in use.
    EXPECT_EQ(seat.AccountId, "acc");
    EXPECT_TRUE(seat.IsNPC);
    EXPECT_EQ(results.size(), 1U);
}

TEST(TableRow, AnUpdateCopiesOverTheShorterSeatArray) {
    krvo::TableInfoMessage listed;
    listed.Id = 1;
    listed.Seats = {false, false, false, false};
    listed.VariantId = 2;
    krvo::Table row(listed);
    krvo::TableInfoMessage update;
    update.Id = 1;
    update.Seats = {true};
    update.VariantId = 5;
    row.Update(update);
    // One value rewrites seat 0 and leaves the other three; the 5 sent as VariantId is not taken
    // over.
    EXPECT_EQ(row.Seats, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(row.VariantId, 2);
    // Of six values two have no seat to go to, and the row keeps its length of four.
    update.Seats = {true, true, true, true, true, true};
    row.Update(update);
    EXPECT_EQ(row.Seats.size(), 4U);
    EXPECT_TRUE(row.IsEmpty());
}

TEST(GameManagerOffline, TheOfflineTableSeatsFourBotsAndThePlayerAtSeatZero) {
    engine::Engine loop(engine::ClockKind::Manual);
    krvo::GameManager& game = krvo::GameManager::Instance();
    auto& dealer = engine::CreateObject("Dealer").AddComponent<krvo::server::ServerOffline>();
    game.InitOfflineMode(dealer);
    EXPECT_EQ(game.NumberPlayer(), 4);
    EXPECT_EQ(game.MyPlayerId(), 0);
    for (const krvo::PlayerInfo* seat : game.Players()) {
        EXPECT_EQ(seat->Chip, 100'000);
        EXPECT_FALSE(seat->Name.empty());
    }
    game.ResetData();
    EXPECT_EQ(game.NumberPlayer(), 0);
    EXPECT_EQ(game.MyPlayer(), nullptr);
}

}  // namespace
