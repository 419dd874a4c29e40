// The app's table and game managers at the local server's real card tables: joining (quick,
// by id, created), refusals as the player sees them, watching a running game, leaving between
// games and during one, whole games with other people, and a connection cut mid-game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RealTableWorld.h"
#include "devserver/webservice/ServiceBooks.h"
#include "foundation/ChipHelper.h"
#include "foundation/LanguageManager.h"
#include "foundation/SceneLoader.h"
#include "platform/engine/Text.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace realtimetest {
namespace {

using platform::ParamObject;

// Runs the app's singleton table and game managers against the server's card tables and compares
// both views. A test seats or watches, waits with PumpAll for answers that need no play, and uses
// PlayUntil when turns must be taken and the server's clock moved. The base fixture's handlers
// fill hand, plays, snapshots, refusals, takenBack and gamesEnded from what the app receives,
// while ServerTableOf, StoreChips and OnServer read the server's side. Those counters run on
// through a test, so a wait compares against the total so far or a value saved before it.
class RealTable : public RealTableWorld {
protected:
    krvo::TableManager& table = krvo::TableManager::Instance();
    krvo::GameManager& game = krvo::GameManager::Instance();

    // The open popups' names and contents.
    std::vector<std::pair<std::string, std::string>> Open() {
        // One frame runs first, so the list shows the popups as they stand after it.
        engineLoop->Step();
        std::vector<std::pair<std::string, std::string>> out;
        for (krvo::BasePopup* popup : krvo::PopupController::Instance()->ActivePopups()) {
            std::string content;
            // A popup without this child or without a Text on it is still listed, with empty
            // content, so the size of the result counts each active popup.
            if (auto* object = popup->Object().FindChild("PopupView/Content")) {
                if (auto* text = object->GetComponent<engine::Text>()) {
                    content = text->GetText();
                }
            }
            out.emplace_back(popup->Object().Name(), content);
        }
        return out;
    }
    void CloseAll() {
        krvo::PopupController::Instance()->HideAnyPopup();
        // The next case may compare Open() with exactly one popup, so frames pass here before it
        // starts; a popup still active would be counted there.
        for (int i = 0; i < 90; ++i) {
            engineLoop->Step();
        }
    }
    static std::string T(std::string_view key) { return krvo::LanguageManager::Get(key); }

    // The app seated at a table; the drivers quick-join the same kind of table.
    void SeatAppAndDrivers(int drivers, int32_t tableType = 0) {
        table.Join(0, 0, tableType);
        // MyPlayerId is -1 while the app has no seat, as the watching tests check, so a value of 0
        // or more means the seat has arrived.
        ASSERT_TRUE(PumpAll([&] { return game.MyPlayerId() >= 0; }));
        for (int i = 0; i < drivers; ++i) {
            // The parameter hides the fixture's list of the same name in this function; Sign still
            // appends to that list. Each index gives a different device name, and so a separate
            // account.
            tabletest::Driver& d = Sign("device-" + std::to_string(i));
            d.Send(
                "t.1",
                ParamObject().PutInt("v", 0).PutInt("tableType", tableType).PutInt("gameType", 0));
            ASSERT_TRUE(PumpAll([&] { return d.seat >= 0; }));
            // Quick join has to choose the table the app already opened; a driver seated elsewhere
            // would leave the app waiting for opponents.
            ASSERT_EQ(d.tableId, table.Id);
        }
        // A driver can learn its seat before the app has dispatched the news of it. Sync waits for
        // the app too, so the count below is settled: three drivers give 4.
        Sync();
        ASSERT_EQ(game.NumberPlayer(), drivers + 1);
    }

    // The start balances must be read before the game settles. An account that began with
    // 1,000,000 and whose ledger entries sum to -500 must hold 999,500 in the store.
    void ExpectBalancesFollowTheLedger(const std::vector<std::pair<std::string, int64_t>>& start) {
        for (const auto& [account, chips] : start) {
            EXPECT_EQ(StoreChips(account), chips + LedgerSum(account)) << account;
        }
    }
};

// The ways in run one after another in the same app session, so each leave is waited for before
// the next join is sent.
TEST_F(RealTable, QuickJoinJoinByIdAndCreateSeatTheApp) {
    const auto& variants = krvo::ConfigManager::Instance().App()->variants;
    table.Join(0, 0, 0);
    ASSERT_TRUE(PumpAll([&] { return game.MyPlayerId() >= 0; }));
    EXPECT_EQ(table.Stage, krvo::TableStage::InTable);
    EXPECT_EQ(table.Id, ServerTableOf(myId));
    EXPECT_EQ(table.VariantId, 0);
    ASSERT_NE(game.MyPlayer(), nullptr);
    EXPECT_EQ(game.MyPlayer()->AccountId, myId);
    EXPECT_EQ(game.MyPlayer()->Chip, CHIPS);
    // Kept to show further down that creating a table opens a new one instead of returning to this
    // one.
    const int32_t first = table.Id;

    // Leaving between games goes at once.
    table.Leave();
    ASSERT_TRUE(PumpAll([&] { return table.Stage == krvo::TableStage::OutTable; }));
    // Both sides use -1 for no table: the app in Id, and ServerTableOf when the account is found
    // at none.
    EXPECT_EQ(table.Id, -1);
    EXPECT_EQ(ServerTableOf(myId), -1);

    // Someone else opens a table; the app joins it by its id and sees them seated.
    tabletest::Driver& other = Sign("other");
    other.Send("t.1", ParamObject().PutInt("v", 0).PutInt("tableType", 0).PutInt("gameType", 0));
    ASSERT_TRUE(PumpAll([&] { return other.seat >= 0; }));
    table.JoinTable(0, other.tableId);
    ASSERT_TRUE(PumpAll([&] { return game.MyPlayerId() >= 0; }));
    EXPECT_EQ(table.Id, other.tableId);
    EXPECT_TRUE(game.Player(other.seat).HasData);
    EXPECT_EQ(game.Player(other.seat).AccountId, other.accountId);
    EXPECT_EQ(table.GetAllPlayerOnGame().size(), 2U);
    table.Leave();
    ASSERT_TRUE(PumpAll([&] { return table.Stage == krvo::TableStage::OutTable; }));

    // A bet off the variant's list is refused; a long title is cut.
    refusals.clear();
    // One above the first bet is off the list only as long as the second bet is not exactly one
    // higher. The refusals were cleared just before, so a size of 1 means this request.
    table.CreateTable(0, variants[0].bets.front() + 1, "Refused", 0, 0);
    ASSERT_TRUE(PumpAll([&] { return refusals.size() == 1; }));
    EXPECT_EQ(table.Stage, krvo::TableStage::OutTable);
    EXPECT_EQ(Open().size(), 1U);
    CloseAll();
    const std::string title(50, 'x');
    // The last two arguments come back as Type and GameType below; they are 1 here because 0 would
    // not differ from the earlier joins.
    table.CreateTable(0, variants[0].bets.back(), title, 1, 1);
    ASSERT_TRUE(PumpAll([&] { return game.MyPlayerId() >= 0; }));
    EXPECT_NE(table.Id, first);
    EXPECT_EQ(table.Bets, variants[0].bets.back());
    EXPECT_EQ(table.Type, 1);
    EXPECT_EQ(table.GameType, 1);
    int lists = 0;
    // The handler is added before the request, so the answer to it is counted.
    table.SubscribeTableHandler.Add([&] { ++lists; });
    table.SubscribeTable(0);
    ASSERT_TRUE(PumpAll([&] { return lists == 1; }));
    const krvo::Table* row = table.FindTableByTableId(table.Id);
    ASSERT_NE(row, nullptr);
    EXPECT_LT(row->Title.size(), title.size());
    // The test does not fix the server's length limit: whatever was kept must be the start of the
    // title. If 20 characters are kept, they are compared with the first 20 sent.
    EXPECT_EQ(row->Title, title.substr(0, row->Title.size()));
    // Seats counts places, not people: this table type has two, and only the app sits there.
    EXPECT_EQ(row->Seats.size(), 2U);
}

// The refusals are not cleared between the cases, so each one waits for the next total, from 1 to
// 5, and reads the newest code with back(). A case added in the middle shifts the totals after it.
TEST_F(RealTable, EachServerRefusalIsOneMessageAndChangesNothing) {
    const auto& variants = krvo::ConfigManager::Instance().App()->variants;
    // The third case joins variant 1 after the server's list is cut to variant 0, so the app must
    // know at least two.
    ASSERT_GE(variants.size(), 2U);
    struct Case {
        std::string name;
        std::function<void()> act;
        int32_t code;
        std::string content;
    };
    // The store holds fewer chips than the app believes: the server's count decides.
    SetChips(myId, variants[0].limit - 1);
    const std::string notEnough =
        engine::text::ReplaceAll(T("MESSAGE_POPUP_CONTENT_NOT_ENOUGH_MONEY_JOIN_TABLE"), "[CHIP]",
                                 krvo::ChipHelper::FormatChip(variants[0].limit));
    table.Join(0, 0, 0);
    ASSERT_TRUE(PumpAll([&] { return refusals.size() == 1; }));
    EXPECT_EQ(refusals.back(), 1);
    // The whole list is compared, so a second popup fails the check as well as a wrong text.
    EXPECT_EQ(Open(),
              (std::vector<std::pair<std::string, std::string>>{{"MessagePopup", notEnough}}));
    CloseAll();
    // With the chips left below the limit, the later joins could be refused for that reason
    // instead of their own.
    SetChips(myId, CHIPS);

    table.JoinTable(0, 9999);
    ASSERT_TRUE(PumpAll([&] { return refusals.size() == 2; }));
    EXPECT_EQ(refusals.back(), 6);
    EXPECT_EQ(Open(), (std::vector<std::pair<std::string, std::string>>{
                          {"MessagePopup", T("MESSAGE_POPUP_CONTENT_TABLE_NOT_FOUND")}}));
    CloseAll();

    // The server knows fewer variants than the app: unknown error, then the app's list.
    const std::string config = devserver::ServiceBooks::Config(web->Store(), "appConfig").dump();
    // Only a parsed copy is trimmed. The original text stays in config and is put back after the
    // case, since the app has kept its longer list all along.
    Json trimmed = Json::parse(config);
    trimmed["variants"] = Json::array({trimmed["variants"].at(0)});
    web->Store().SetConfig("appConfig", trimmed.dump());
    table.Join(1, 0, 0);
    ASSERT_TRUE(PumpAll([&] { return refusals.size() == 3; }));
    EXPECT_EQ(refusals.back(), 7);
    EXPECT_EQ(Open(), (std::vector<std::pair<std::string, std::string>>{
                          {"MessagePopup", T("MESSAGE_POPUP_CONTENT_UNKNOWN")}}));
    CloseAll();
    web->Store().SetConfig("appConfig", config);
    EXPECT_EQ(table.Stage, krvo::TableStage::OutTable);
    EXPECT_EQ(ServerTableOf(myId), -1);

    // A full two-seat table is offered for watching; confirming watches it.
    tabletest::Driver& a = Sign("a");
    tabletest::Driver& b = Sign("b");
    // Two quick joins of the two-seat type fill one table, which leaves no place for the app.
    for (tabletest::Driver* d : {&a, &b}) {
        d->Send("t.1", ParamObject().PutInt("v", 0).PutInt("tableType", 1).PutInt("gameType", 0));
    }
    ASSERT_TRUE(PumpAll([&] { return a.seat >= 0 && b.seat >= 0; }));
    ASSERT_EQ(a.tableId, b.tableId);
    table.JoinTable(0, a.tableId);
    ASSERT_TRUE(PumpAll([&] { return refusals.size() == 4; }));
    EXPECT_EQ(refusals.back(), 5);
    const auto open = Open();
    ASSERT_EQ(open.size(), 1U);
    EXPECT_EQ(open[0].first, "ConfirmPopup");
    // The offer alone changes nothing: the app is still outside until the player confirms.
    EXPECT_EQ(table.Stage, krvo::TableStage::OutTable);
    engine::SceneObject* yes =
        krvo::PopupController::Instance()->GetLastPopup()->Object().FindChild(
            "PopupView/OkeButton");
    ASSERT_NE(yes, nullptr);
    engine::PointerEventData click;
    // The click goes straight to the button's handler, so the default event data, without a
    // position, is enough.
    yes->GetComponent<engine::Button>()->OnPointerClick(click);
    ASSERT_TRUE(PumpAll([&] { return table.IsSpectator; }));
    Sync();
    EXPECT_EQ(table.Id, a.tableId);
    EXPECT_EQ(game.MyPlayerId(), -1);
    // The two seated drivers are counted; the app watches and is not.
    EXPECT_EQ(game.NumberPlayer(), 2);
    table.LeaveSpectator();
    // ForceLeaveInClient clears the app's side only, which the next case relies on, so the server
    // is told by LeaveSpectator first.
    table.ForceLeaveInClient();
    CloseAll();

    // Seated already (the app lost its stage): code 2, and the server keeps the seat.
    table.Join(0, 0, 0);
    ASSERT_TRUE(PumpAll([&] { return game.MyPlayerId() >= 0; }));
    const int32_t seated = table.Id;
    table.ForceLeaveInClient();
    table.Join(0, 0, 0);
    ASSERT_TRUE(PumpAll([&] { return refusals.size() == 5; }));
    EXPECT_EQ(refusals.back(), 2);
    EXPECT_EQ(Open().size(), 1U);
    // The refused join must neither move the account to another table nor free the seat it holds.
    EXPECT_EQ(ServerTableOf(myId), seated);
}

TEST_F(RealTable, WatchingARunningGameAndLeavingDuringOne) {
    tabletest::Driver& a = Sign("a");
    tabletest::Driver& b = Sign("b");
    for (tabletest::Driver* d : {&a, &b}) {
        d->Send("t.1", ParamObject().PutInt("v", 0).PutInt("tableType", 0).PutInt("gameType", 0));
    }
    ASSERT_TRUE(PumpAll([&] { return a.seat >= 0 && b.seat >= 0; }));
    // The game starts on its own and the two play a few turns.
    ASSERT_TRUE(PlayUntil([&] { return a.Count("g.4") >= 3; }));
    table.JoinSpectator(a.tableId);
    ASSERT_TRUE(PumpAll([&] { return snapshots == 1; }));
    EXPECT_TRUE(table.IsSpectator);
    EXPECT_EQ(game.MyPlayerId(), -1);
    // The snapshot handler copies the message's cards into hand, so an empty hand shows that a
    // watcher is sent none.
    EXPECT_TRUE(hand.empty());
    // Plays are counted from here: if 5 were seen, the wait ends at 7, which proves that new plays
    // reach a watcher and not just the snapshot.
    const int seen = plays;
    ASSERT_TRUE(PlayUntil([&] { return plays >= seen + 2; }));
    EXPECT_TRUE(takenBack.empty());
    table.LeaveSpectator();
    table.ForceLeaveInClient();
    Sync();
    EXPECT_EQ(ServerTableOf(myId), -1);

    // Seated at a table whose game runs: leaving registers for the game's end.
    ASSERT_TRUE(PlayUntil([&] { return a.Count("g.9") >= 1; }));
    table.JoinTable(0, a.tableId);
    ASSERT_TRUE(PumpAll([&] { return game.MyPlayerId() >= 0; }));
    // A seat alone is not enough, because leaving between games goes at once. The app must be
    // dealt in, and hand was empty since watching, so cards in it come from this seat.
    ASSERT_TRUE(PlayUntil(
        [&] { return game.MyPlayer() && !game.MyPlayer()->IsWatching && !hand.empty(); }));
    table.Leave();
    ASSERT_TRUE(PumpAll([&] { return table.IsSelectOutTable; }));
    // The request is only noted: the app stays in the table until play has gone on to the game's
    // end.
    EXPECT_EQ(table.Stage, krvo::TableStage::InTable);
    ASSERT_TRUE(PlayUntil([&] { return table.Stage == krvo::TableStage::OutTable; }));
    EXPECT_GE(gamesEnded, 1);
    EXPECT_TRUE(takenBack.empty());
    EXPECT_EQ(ServerTableOf(myId), -1);
}

TEST_F(RealTable, ATrainingTableFillsWithBotsAndSettlesNothing) {
    const int64_t chips = StoreChips(myId);
    table.JoinTrainMode();
    ASSERT_TRUE(PumpAll([&] { return game.MyPlayerId() >= 0; }));
    EXPECT_TRUE(table.IsTrain);
    ASSERT_TRUE(PlayUntil([&] { return gamesEnded >= 1; }));
    EXPECT_TRUE(takenBack.empty());
    int bots = 0;
    for (const krvo::PlayerInfo* seat : game.Players()) {
        if (seat->HasData && seat->IsNPC) {
            ++bots;
            // Each bot carries an account made up on the spot, with the same id for all, so it
            // cannot be looked up as a player's own.
            ASSERT_TRUE(seat->FakeAccount.has_value());
            EXPECT_EQ(seat->FakeAccount->Id(), "fakeId");
        }
    }
    EXPECT_GE(bots, 1);
    // The bots fill seats but are left out of this list, which holds the app's account alone.
    EXPECT_EQ(table.GetAllPlayerOnTable(), std::vector<std::string>{myId});
    EXPECT_EQ(StoreChips(myId), chips);
}

// The parameter is the number of drivers who join the app, not the number of players.
class RealGame : public RealTable, public ::testing::WithParamInterface<int> {};

TEST_P(RealGame, AWholeGameIsPlayedLegallyAndSettledInTheLedger) {
    const int others = GetParam();
    SeatAppAndDrivers(others);
    std::vector<std::pair<std::string, int64_t>> start = {{myId, StoreChips(myId)}};
    for (auto& d : drivers) {
        start.emplace_back(d->accountId, StoreChips(d->accountId));
    }
    ASSERT_TRUE(PlayUntil([&] { return gamesEnded >= 1; }));
    EXPECT_TRUE(takenBack.empty());
    for (auto& d : drivers) {
        // The streamed message is built only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(d->refusedEchoes.empty()) << d->refusedEchoes.front();
    }
    // The check runs on the server's own table, since a client sees only its own hand and the
    // cards played.
    EXPECT_TRUE(OnServer<bool>([&](const devserver::CardZoneExtension& z) {
        return z.FindTable(table.Id)->CardsAccountedFor();
    }));
    ExpectBalancesFollowTheLedger(start);
    // The settled amount must also have reached the app's player, not just the store.
    EXPECT_EQ(game.MyPlayer()->Chip, StoreChips(myId));
}

// The name adds the app to the drivers, so 1 and 3 give the cases 2 and 4.
INSTANTIATE_TEST_SUITE_P(Humans, RealGame, ::testing::Values(1, 3),
                         [](const auto& info) { return std::to_string(info.param + 1); });

TEST_F(RealTable, APlayOfACardNotHeldIsTakenBackAtOnceAndTheGameGoesOn) {
    SeatAppAndDrivers(1);
    std::vector<std::pair<std::string, int64_t>> start = {
        {myId, StoreChips(myId)}, {drivers[0]->accountId, StoreChips(drivers[0]->accountId)}};
    // The app's turn on a single it can beat with a card it does not hold.
    std::string notHeld;
    // PlayUntil tests its condition before it acts for the app, so when this returns true the turn
    // is still open and the test can make the play itself.
    auto beatable = [&] {
        if (!game.CanSendAction() || game.IsNewTurn() ||
            game.LastHandCardType() != krvo::HandCardType::Single) {
            return false;
        }
        for (const krvo::Card* card : krvo::CardStorage::Instance().Desk()) {
            krvo::CertificateHandType check = game.GetCertificateHandType();
            check.SetCheckHandType(std::vector<std::string>{card->Name()});
            // The card must pass the app's own rule check and be missing from the hand, so that
            // only the server has a reason to refuse it.
            if (check.IsOke() && std::find(hand.begin(), hand.end(), card->Name()) == hand.end()) {
                notHeld = card->Name();
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(PlayUntil(beatable));
    // The turn's state is saved before the play, because the app must return to exactly this once
    // the play is taken back.
    const int32_t taker = game.LastTakeActionPlayerId();
    const std::vector<std::string> last = game.LastActionCards();
    const size_t held = hand.size();
    krvo::CertificateHandType check = game.GetCertificateHandType();
    check.SetCheckHandType(std::vector<std::string>{notHeld});
    game.TakeAction(krvo::PlayerActionType::Take, &check);
    Sync();
    ASSERT_EQ(takenBack.size(), 1U);
    ASSERT_TRUE(takenBack[0].Cards.has_value());
    EXPECT_EQ(*takenBack[0].Cards, std::vector<std::string>{notHeld});
    EXPECT_EQ(game.LastTakeActionPlayerId(), taker);
    EXPECT_EQ(game.LastActionCards(), last);
    // The echo's card went back to the hand it never left on the server.
    std::erase(hand, notHeld);
    // The card was not in hand, so playing it removed nothing, while taking it back appended it. A
    // hand of 10 became 11 and is 10 again after the erase above.
    EXPECT_EQ(hand.size(), held);
    EXPECT_TRUE(manager->IsLogin());
    // Cleared so that the last check covers just the rest of the game.
    takenBack.clear();
    ASSERT_TRUE(PlayUntil([&] { return gamesEnded >= 1; }));
    EXPECT_TRUE(takenBack.empty());
    ExpectBalancesFollowTheLedger(start);
}

TEST_F(RealTable, ACutConnectionGoesHomeAndTheAppRejoinsAndPlaysOn) {
    SeatAppAndDrivers(1);
    // Seat and table are remembered to show that the app returns to the same place and not to a
    // new one.
    const int32_t seat = game.MyPlayerId();
    const int32_t tableId = table.Id;
    std::vector<std::pair<std::string, int64_t>> start = {
        {myId, StoreChips(myId)}, {drivers[0]->accountId, StoreChips(drivers[0]->accountId)}};
    ASSERT_TRUE(PlayUntil([&] { return plays >= 3; }));
    const int32_t user = MyUserId();
    realtime->Execute([&](devserver::RealtimeServer& s) { s.Disconnect(user, "cut"); });
    ASSERT_TRUE(PumpAll([&] { return disconnects == 1; }));
    EXPECT_EQ(table.Stage, krvo::TableStage::OutTable);
    // The way home takes several frames, and the login below should start from there.
    ASSERT_TRUE(PumpAll([&] {
        const auto& scene = krvo::SceneLoader::CurrentScene();
        return scene && *scene == krvo::SceneConfig::HOME;
    }));

    // The controller's reconnect: the login sends t.19 and the server gives the seat back.
    ASSERT_TRUE(ConnectAndLogin());
    // The snapshot is waited for along with the seat, because it replaces the whole hand and the
    // app needs those cards to play on.
    ASSERT_TRUE(PumpAll([&] { return game.MyPlayerId() == seat && snapshots >= 1; }));
    EXPECT_EQ(table.Id, tableId);
    EXPECT_FALSE(hand.empty());
    ASSERT_TRUE(PlayUntil([&] { return gamesEnded >= 1; }));
    EXPECT_TRUE(takenBack.empty());
    // The balances were read before the cut, so the settlement must be right for a game that was
    // interrupted.
    ExpectBalancesFollowTheLedger(start);
}

}  // namespace
}  // namespace realtimetest
