// The table and game channels against the local realtime server, whose answers are scripted
// from what the server sends for each request: joining and the seats, the local chip check,
// refusals as the player sees them, the lobby list, spectators, the turn and its echo, round
// ends and snapshots, and the commands that must change nothing (of a table already left, or
// naming a seat or card that cannot be).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RealtimeWorld.h"
#include "foundation/ChipHelper.h"
#include "foundation/LanguageManager.h"
#include "foundation/SceneConfig.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/realtime/ParamArray.h"
#include "table/GameManager.h"
#include "table/RealtimeAccountManager.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/LoadingPopup.h"
#include "ui/popups/PopupController.h"

namespace realtimetest {
namespace {

using platform::ParamArray;
using platform::ParamObject;

// One open popup as the player sees it: the name of its object and the text of its content. The
// defaulted equality compares both, so one EXPECT_EQ checks which dialog opened and what it says.
struct Shown {
    std::string name;
    std::string content;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this operator by argument-dependent lookup, so it must stay in the namespace of
// Shown. Without it a failed comparison would print raw bytes instead of the two strings.
std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "{" << shown.name << ", " << shown.content << "}";
}

std::string T(std::string_view key) {
    return krvo::LanguageManager::Get(key);
}

// One seat entry, used alone as the payload of t.3 and inside the "ps" list of t.5. The chips are
// 10'000 plus the seat, so seats differ and a test can tell whose amount it reads: seat 1 holds
// 10'001.
ParamObject Seat(int32_t seat, const std::string& accountId, bool myself = false,
                 bool bot = false) {
    ParamObject p;
    p.PutInt("p", seat)
        .PutUtfString("i", accountId)
        .PutUtfString("n", "Player " + std::to_string(seat))
        .PutLong("c", 10'000 + seat)
        .PutBool("npc", bot)
        .PutBool("m", myself)
        .PutBool("w", false);
    return p;
}

// The payload of g.3. The tests chain further fields onto the result, or put "p" again with
// another type, to build special and malformed turns from it.
ParamObject Turn(int32_t seat, bool newTurn = false) {
    ParamObject p;
    p.PutInt("p", seat)
        .PutBool("ts", false)
        .PutIntArray("ap", {0, 1})
        .PutBool("isNewTurn", newTurn);
    return p;
}

// The payload of g.4 for a seat that puts cards down: "a" is 1 for a take and "th" is the hand
// type. The default 1 is read back by the game as HandCardType::Single.
ParamObject Play(int32_t seat, std::vector<std::string> cards, int32_t handType = 1) {
    ParamObject p;
    p.PutInt("p", seat)
        .PutInt("a", 1)
        .PutInt("th", handType)
        .PutUtfStringArray("c", std::move(cards));
    return p;
}

// The payload of g.4 for a pass, with "a" 0 and neither cards nor hand type.
// TakeActionSendsOnePlayPerTurn compares a whole sent request with this object, so a field added
// here must also be one the game sends.
ParamObject Pass(int32_t seat) {
    return ParamObject().PutInt("p", seat).PutInt("a", 0);
}

// Starts each test logged in and out of any table, with the handlers of both managers recording
// what they raise. A test scripts or pushes server commands, pumps until they are dispatched, then
// compares the recorded words and the state of the managers. Since commands arrive asynchronously,
// a check that nothing happened needs Marker or SyncRequests before it.
class TableGame : public RealtimeWorld {
protected:
    void SetUp() override {
        RealtimeWorld::SetUp();
        engine::Scenes::Register(krvo::SceneConfig::IN_GAME, [] {});
        engine::SceneObject& views = engine::CreateObject("SceneViews");
        views.SetPersistent(true);
        views.AddComponent<StandInSceneViews>();
        // Enough chips for every configured table.
        krvo::AccountManager::Instance().MyAccount.chip = 1'000'000'000'000;
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // without a login.
        ASSERT_TRUE(ConnectAndLogin());
        // Login leads to an a.7 request. Waiting for it at the server puts that exchange behind us
        // before a test scripts or counts anything.
        ASSERT_TRUE(Pump([&] { return !zone->Requests("a.7").empty(); }));
        krvo::LoadingPopup::HidePopup();
        // Each handler adds one short word to the same list, so a test can check both which events
        // were raised and their order across the two managers with one comparison.
        game.GameStartHandler.Add([this] { events.push_back("start"); });
        game.RoundStartHandler.Add([this](const auto&) { events.push_back("round"); });
        game.DealCardHandler.Add([this](const auto&) { events.push_back("deal"); });
        game.PlayerActiveHandler.Add([this](const auto&) { events.push_back("turn"); });
        // Receives the player's own play at the moment TakeAction is called as well as plays that
        // come from the server, so the size of plays shows whether a confirmed play was raised
        // twice.
        game.PlayerActionHandler.Add([this](const krvo::PlayerActionMessage& m) {
            plays.push_back(m);
            events.push_back("play");
        });
        game.BackPlayerActionHandler.Add([this](const krvo::PlayerActionMessage& m) {
            takenBack.push_back(m);
            events.push_back("back");
        });
        game.RoundEndHandler.Add([this](const auto&) { events.push_back("end"); });
        // Chip flights go into their own list and add no word to events, so a comparison of events
        // says nothing about them.
        game.ResultChipHandler.Add(
            [this](const krvo::ResultChipEventData& d) { flights.push_back(d); });
        game.ShowResultHandler.Add([this](const auto&) { events.push_back("result"); });
        game.SnapshotHandler.Add([this](const auto&) { events.push_back("snapshot"); });
        game.WaitingNextRoundHandler.Add([this] { events.push_back("waiting"); });
        table.PlayerJoinTableHandler.Add([this](const auto&) { events.push_back("t3"); });
        table.PlayerLeaveHandler.Add([this](const auto&) { events.push_back("t4"); });
        table.InitPlayerHandler.Add([this] { events.push_back("t5"); });
        table.WaitPlayerHandler.Add([this] { events.push_back("t7"); });
        table.ChangePlayerKeyHandler.Add([this](const auto&) { events.push_back("t8"); });
        table.StatusOutTableHandler.Add([this](bool) { events.push_back("t14"); });
        table.InactiveHandler.Add([this](const auto&) { events.push_back("t23"); });
        table.JoinSpectatorHandler.Add([this](const auto&) { events.push_back("t24"); });
        table.LeaveSpectatorHandler.Add([this](const auto&) { events.push_back("t25"); });
        table.JoinWaitingRoomHandler.Add([this] { events.push_back("t11"); });
        // Also kept out of events. Sit and the quick join test use the first entry as the sign
        // that the player's own seat has been handled.
        table.SortPlayerHandler.Add([this](int32_t seat) { sorted.push_back(seat); });
        table.LeaveTableHandler.Add([this] { events.push_back("left"); });
        table.JoinTableHandler.Add([this] { events.push_back("joined"); });
    }

    void TearDown() override {
        krvo::PopupController::Instance()->HideAnyPopup();
        RealtimeWorld::TearDown();
    }

    // Scripts t.1 as the server answers a join: the table, the seats of the others, then the
    // player's own seat.
    void ScriptJoin(int32_t tableId, int32_t mySeat, std::vector<ParamObject> others = {}) {
        // A local copy, because the lambda below copies locals by value but would reach myId
        // through the fixture. The script runs after this function has returned, so it must own
        // what it uses.
        const std::string me = myId;
        zone->On("t.1", [=](devserver::RealtimeServer& s, const devserver::RealtimeUser& u,
                            const ParamObject&) {
            ParamObject join;
            join.PutInt("ti", tableId)
                .PutInt("v", 0)
                .PutLong("b", 1000)
                .PutBool("o", false)
                .PutUtfString("tit", "Table")
                .PutInt("tableType", 0)
                .PutInt("gameType", 0)
                .PutBool("isSpectator", false)
                .PutBoolArray("availableSeat", {true, true, true, true})
                .PutInt("numberSpectator", 0);
            // Each answer goes to the requesting user alone, as the list of receivers holds just
            // that id.
            s.Send("t.1", join, {u.Id()});
            ParamArray seats;
            for (const ParamObject& other : others) {
                seats.AddParamObject(other);
            }
            s.Send("t.5", ParamObject().PutParamArray("ps", std::move(seats)), {u.Id()});
            // The own seat must come after the t.5 list, because handling a seat list leaves the
            // player without a seat. In the other order MyPlayerId would end at -1.
            s.Send("t.3", Seat(mySeat, me, true), {u.Id()});
        });
    }

    // Seated at seat mySeat of table 5, with everything of the join dispatched.
    void Sit(int32_t mySeat, std::vector<ParamObject> others = {}) {
        // Call this once per test: sorted is not emptied here, so a second call would find the
        // size already 1 and return before its own join was dispatched.
        ScriptJoin(5, mySeat, std::move(others));
        table.JoinTrainMode();
        // An assertion that fails in a helper returns from the helper but not from the test, so
        // the first failure reported is the one to read.
        ASSERT_TRUE(Pump([&] { return sorted.size() == 1; }));
        ASSERT_EQ(game.MyPlayerId(), mySeat);
        // Drops the words of the join, so that a test compares just what its own commands raise.
        events.clear();
    }

    // Pushes the commands, then a marker that raises "t11" in and out of a table, and waits for
    // the marker: the commands before it have been dispatched.
    void PushAll(const std::vector<std::pair<std::string, ParamObject>>& commands) {
        // The commands go out in the given order over one connection, and the marker behind them
        // shows that they were handled, including those the client drops without any event.
        for (const auto& [cmd, params] : commands) {
            Push(cmd, params);
        }
        Marker();
    }
    // Removes its own word again, so tests can compare events as if no marker had been sent. Use
    // it before checking that something did not happen, as the absence of an event proves nothing
    // while commands are still on the way.
    void Marker() {
        Push("t.11");
        ASSERT_TRUE(Pump([&] { return std::count(events.begin(), events.end(), "t11") > 0; }));
        std::erase(events, "t11");
    }

    // Sends a request that the server records and waits for it there: every request sent
    // before it has arrived (t.9 at a table, t.19 out of one).
    void SyncRequests() {
        // The request has to fit the stage the client is in, so a test that sets Stage by hand
        // must set it to the value it wants before calling this.
        const bool seated = table.Stage == krvo::TableStage::InTable;
        const std::string cmd = seated ? "t.9" : "t.19";
        // The count from before is needed because the same command may already have been recorded.
        // With one t.9 on record, the wait ends when there are two.
        const size_t before = zone->Requests(cmd).size();
        if (seated) {
            table.Start();
        } else {
            table.CheckReconnect();
        }
        ASSERT_TRUE(Pump([&] { return zone->Requests(cmd).size() > before; }));
    }

    // Returns one entry for each active popup, so a size of 1 also shows that no second dialog or
    // loading popup is open.
    std::vector<Shown> Open() {
        engineLoop->Step();  // dialogs read their arguments a frame after they open
        std::vector<Shown> out;
        for (krvo::BasePopup* popup : krvo::PopupController::Instance()->ActivePopups()) {
            Shown shown{popup->Object().Name(), ""};
            // A popup without this child, or whose child has no text, is still listed, with an
            // empty content. The name alone then has to identify it.
            if (auto* content = popup->Object().FindChild("PopupView/Content")) {
                if (auto* text = content->GetComponent<engine::Text>()) {
                    shown.content = text->GetText();
                }
            }
            out.push_back(shown);
        }
        return out;
    }
    // Hides the popups, then lets time and 90 further frames pass so that closing has run its
    // course. Otherwise a dialog still on its way out could be counted by the next call of Open.
    void CloseAll() {
        krvo::PopupController::Instance()->HideAnyPopup();
        Settle(std::chrono::milliseconds(50));
        for (int i = 0; i < 90; ++i) {
            engineLoop->Step();
        }
    }

    // Fills a copy of the game's checker with the cards and returns it, so the pointer a test
    // gives to TakeAction refers to the test's own object. The tests call it after the turn has
    // been dispatched.
    krvo::CertificateHandType Check(std::vector<std::string> cards) {
        krvo::CertificateHandType check = game.GetCertificateHandType();
        check.SetCheckHandType(cards);
        return check;
    }

    krvo::TableManager& table = krvo::TableManager::Instance();
    krvo::GameManager& game = krvo::GameManager::Instance();
    std::vector<std::string> events;
    std::vector<krvo::PlayerActionMessage> plays;
    std::vector<krvo::PlayerActionMessage> takenBack;
    std::vector<krvo::ResultChipEventData> flights;
    std::vector<int32_t> sorted;
};

TEST_F(TableGame, QuickJoinSeatsThePlayerWithTheOthersAndRotatesToTheirSeat) {
    const auto& variants = krvo::ConfigManager::Instance().App()->variants;
    // The limit is inclusive: with chips equal to it the request is sent, while the refusal test
    // below uses one chip less.
    ASSERT_FALSE(variants.empty());
    // Exactly the limit is enough.
    krvo::AccountManager::Instance().MyAccount.chip = variants[0].limit;
    ScriptJoin(5, 2, {Seat(0, "bot-0", false, true), Seat(1, "human-1")});
    table.Join(0, 1, 0);
    ASSERT_TRUE(Pump([&] { return sorted.size() == 1; }));
    const ParamObject sent = zone->Requests("t.1").front().params;
    EXPECT_EQ(sent.GetInt("v"), 0);
    EXPECT_EQ(sent.GetInt("gameType"), 1);
    EXPECT_TRUE(sent.ContainsKey("tableType"));
    // A quick join names no table, which leaves the choice to the server. The id 5 checked below
    // comes from its answer.
    EXPECT_FALSE(sent.ContainsKey("ti"));
    EXPECT_EQ(table.Stage, krvo::TableStage::InTable);
    EXPECT_EQ(table.Id, 5);
    EXPECT_EQ(sorted, std::vector<int32_t>{2});
    // This is the order the scripted answer produces: t.1 raises the first two words, the list of
    // the others the third, and the player's own seat the last.
    EXPECT_EQ(events, (std::vector<std::string>{"t14", "joined", "t5", "t3"}));
    EXPECT_EQ(game.MyPlayerId(), 2);
    // The bot, the other human and the player: bots count as players here, although
    // GetAllPlayerOnTable leaves them out.
    EXPECT_EQ(game.NumberPlayer(), 3);
    EXPECT_TRUE(game.Player(0).IsNPC);
    ASSERT_TRUE(game.Player(0).FakeAccount.has_value());
    EXPECT_EQ(game.Player(0).FakeAccount->Id(), "fakeId");
    const auto& stats = game.Player(0).FakeAccount->statistics;
    // The invented statistics of a bot vary, so the test checks ranges. Games lie between 100 and
    // 199, and wins between about a fifth and a half of them, with slack for rounding. For 100
    // games the two checks allow 20 to 50 wins, since 20 * 5 is at least 97 and 50 * 2 is at most
    // 101.
    EXPECT_GE(stats.games, 100);
    EXPECT_LE(stats.games, 199);
    EXPECT_GE(stats.gamesWon * 5, stats.games - 3);
    EXPECT_LE(stats.gamesWon * 2, stats.games + 1);
    EXPECT_FALSE(game.Player(1).FakeAccount.has_value());
    EXPECT_FALSE(game.Player(1).SkinBorderId.has_value());
    EXPECT_EQ(table.GetAllPlayerOnTable(), (std::vector<std::string>{"human-1", myId}));

    // A later seat list leaves the player without a seat until a t.3 names them again.
    Push("t.5", ParamObject().PutParamArray("ps", ParamArray().AddParamObject(Seat(2, myId))));
    ASSERT_TRUE(Pump([&] { return game.MyPlayerId() == -1; }));
    EXPECT_EQ(game.MyPlayer(), nullptr);
}

TEST_F(TableGame, JoiningATableWhileWatchingSendsOnlyItsIdAndWhileSeatedNothing) {
    // The state is set directly, without a server exchange, because only the decision to send is
    // under test.
    table.Stage = krvo::TableStage::InTable;
    table.IsSpectator = true;
    table.JoinTable(0, 44);
    // With the spectator flag off the client counts as seated, and the four requests that follow
    // must all be swallowed.
    table.IsSpectator = false;
    table.JoinTable(0, 45);
    table.Join(0, 0, 0);
    table.JoinTrainMode();
    table.CreateTable(0, 1000, "x", 0, 0);
    // Back out of the table, so that SyncRequests sends t.19. Its arrival shows that any join sent
    // earlier would have arrived too.
    table.Stage = krvo::TableStage::OutTable;
    SyncRequests();
    const auto joins = zone->Requests("t.1");
    // The one request is the one made while watching. Table 45 and the quick, training and create
    // requests left no trace.
    ASSERT_EQ(joins.size(), 1U);
    EXPECT_EQ(joins[0].params.GetInt("ti"), 44);
    EXPECT_FALSE(joins[0].params.ContainsKey("v"));
    EXPECT_TRUE(zone->Requests("t.20").empty());
}

TEST_F(TableGame, TheChipCheckRefusesLocallyWithOneMessageAndSendsNothing) {
    const auto& variants = krvo::ConfigManager::Instance().App()->variants;
    ASSERT_FALSE(variants.empty());
    // With a limit of 0 the first case would test a negative amount instead of a player who is
    // merely short of chips.
    ASSERT_GT(variants[0].limit, 0);
    const std::string notEnough =
        engine::text::ReplaceAll(T("MESSAGE_POPUP_CONTENT_NOT_ENOUGH_MONEY_JOIN_TABLE"), "[CHIP]",
                                 krvo::ChipHelper::FormatChip(variants[0].limit));
    struct Case {
        int64_t chips;
        int32_t variant;
        std::string content;
    };
    // The first case is one chip short. The other two have plenty of chips, so their refusal can
    // come only from the variant: the index just past the end of the list, and one below its
    // start.
    const std::vector<Case> cases = {
        {variants[0].limit - 1, 0, notEnough},
        {1'000'000'000'000, static_cast<int32_t>(variants.size()),
         T("MESSAGE_POPUP_CONTENT_UNKNOWN")},
        {1'000'000'000'000, -1, T("MESSAGE_POPUP_CONTENT_UNKNOWN")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        krvo::AccountManager::Instance().MyAccount.chip = c.chips;
        // Runs quick join, join by id and create through the same case, as all three must refuse
        // with the same text.
        for (int request = 0; request < 3; ++request) {
            if (request == 0) {
                table.Join(c.variant, 0, 0);
            } else if (request == 1) {
                table.JoinTable(c.variant, 3);
            } else {
                table.CreateTable(c.variant, 1000, "x", 0, 0);
            }
            const std::vector<Shown> open = Open();
            ASSERT_EQ(open.size(), 1U);
            EXPECT_EQ(open[0], (Shown{"MessagePopup", c.content}));
            CloseAll();
        }
    }
    // The requests are counted after a later one has arrived, so a join that was sent by mistake
    // could not be missed for being slow.
    SyncRequests();
    EXPECT_TRUE(zone->Requests("t.1").empty());
    EXPECT_TRUE(zone->Requests("t.20").empty());
    EXPECT_EQ(table.Stage, krvo::TableStage::OutTable);
}

TEST_F(TableGame, AFullTableIsOfferedForWatchingOnlyWhenTheRefusalNamesIt) {
    // Both refusals carry the same "t". The tableId added in the second one is what turns the
    // plain message into an offer to watch.
    Push("t.10", ParamObject().PutInt("t", 5));
    ASSERT_TRUE(WaitDispatched("t", 10));
    std::vector<Shown> open = Open();
    ASSERT_EQ(open.size(), 1U);
    EXPECT_EQ(open[0], (Shown{"MessagePopup", T("MESSAGE_POPUP_CONTENT_UNKNOWN")}));
    CloseAll();

    // Forgets the first t.10, so that the wait below is for the second one and not satisfied by
    // the one already handled.
    dispatched.clear();
    Push("t.10", ParamObject().PutInt("t", 5).PutInt("tableId", 8));
    ASSERT_TRUE(WaitDispatched("t", 10));
    open = Open();
    ASSERT_EQ(open.size(), 1U);
    EXPECT_EQ(open[0], (Shown{"ConfirmPopup", T("table_join_error_full")}));
    krvo::BasePopup* popup = krvo::PopupController::Instance()->GetLastPopup();
    engine::SceneObject* yes = popup->Object().FindChild("PopupView/OkeButton");
    ASSERT_NE(yes, nullptr);
    engine::PointerEventData click;
    yes->GetComponent<engine::Button>()->OnPointerClick(click);
    // Agreeing sends t.24 with the table named in the refusal, 8. The stage is still OutTable
    // afterwards, as the request alone does not put the player at the table.
    ASSERT_TRUE(Pump([&] { return !zone->Requests("t.24").empty(); }));
    EXPECT_EQ(zone->Requests("t.24").front().params.GetInt("tableId"), 8);
    EXPECT_EQ(table.Stage, krvo::TableStage::OutTable);
}

TEST_F(TableGame, CommandsOfATableAlreadyLeftChangeNothing) {
    Sit(1, {Seat(0, "human-0")});
    Push("t.2");
    ASSERT_TRUE(Pump([&] { return table.Stage == krvo::TableStage::OutTable; }));
    // The t.2 itself raises events for leaving, which are not what this test is about.
    events.clear();
    // Commands that would be valid at a table, sent after it was left. The second t.2 checks that
    // leaving twice raises nothing, and the marker behind them works because t.11 is raised out of
    // a table as well.
    PushAll({{"t.3", Seat(3, "late")},
             {"t.4", ParamObject().PutInt("p", 0)},
             {"t.5", ParamObject().PutParamArray("ps", ParamArray().AddParamObject(Seat(2, "x")))},
             {"t.7", {}},
             {"t.8", ParamObject().PutInt("p", 2)},
             {"t.13", ParamObject().PutBoolArray("w", {true, true, true, true})},
             {"t.14", ParamObject().PutBool("o", true)},
             {"t.23", ParamObject().PutInt("inactive", 2)},
             {"t.25", ParamObject().PutUtfString("accountId", myId)},
             {"t.2", {}},
             {"g.3", Turn(1)}});
    // GoogleTest evaluates the streamed part only when the check fails, so front is not called on
    // an empty list. On failure it names the first event that slipped through.
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_EQ(game.NumberPlayer(), 0);
    EXPECT_FALSE(table.IsSelectOutTable);
    for (const krvo::PlayerInfo* p : game.Players()) {
        EXPECT_FALSE(p->IsWatching);
    }
}

TEST_F(TableGame, ImpossibleSeatsResultsAndCardsAreDroppedBeforeAnyEvent) {
    Sit(0, {Seat(1, "human-1")});
    Push("g.1");
    // Each entry breaks a rule: seats run from 0 to 3, number types must match exactly, a seat may
    // occur once in a list, arrays per seat hold at most four values, and cards, hand types,
    // actions and results must be known ones. An entry with one bad card among good ones is
    // dropped as a whole.
    const std::vector<std::pair<std::string, ParamObject>> bad = {
        {"t.3", Seat(7, "x")},
        {"t.3", Seat(-1, "x")},
        {"t.4", ParamObject().PutInt("p", 4)},
        // A seat of the wrong type is no seat 0.
        {"t.4", ParamObject().PutUtfString("p", "1")},
        {"g.3", Turn(0).PutLong("p", 0)},
        {"g.4", Play(1, {"3S"}).PutUtfString("a", "1")},
        {"t.5", ParamObject().PutParamArray(
                    "ps", ParamArray().AddParamObject(Seat(2, "a")).AddParamObject(Seat(2, "b")))},
        {"t.8", ParamObject().PutInt("p", 9)},
        {"t.13", ParamObject().PutBoolArray("w", {true, true, true, true, true})},
        {"t.16", ParamObject().PutInt("t", 1).PutBoolArray("s", std::vector<bool>(5, true))},
        {"g.2", ParamObject().PutInt("p", 0).PutUtfStringArray("c", {"3S", "ZZ"})},
        {"g.3", Turn(4)},
        {"g.3", Turn(1).PutUtfString("sc", "3X")},
        {"g.3", Turn(1).PutIntArray("r", {0, 0, 9, 0})},
        {"g.4", Play(1, {"3S", "QQ"})},
        {"g.4", Play(1, {"3S"}, 42)},
        {"g.4", Play(1, {"3S"}).PutInt("a", 3)},
        {"g.5", ParamObject().PutLongArray("c", {1, 2, 3, 4, 5})},
        {"g.5", ParamObject().PutParamArray(
                    "o", ParamArray().AddParamObject(
                             ParamObject().PutInt("p", 0).PutUtfStringArray("c", {"99"})))},
        {"g.8", ParamObject().PutUtfStringArray("cards", {"2S", "1X"})},
        {"g.11", ParamObject().PutIntArray("nc", {13, 13, 13, 13, 13})},
        {"g.11", ParamObject().PutInt("lht", 1).PutUtfStringArray("lhc", {"AX"})},
    };
    // Waits for the round to start, so that the malformed commands meet a running round and its
    // event can be cleared before they are sent.
    ASSERT_TRUE(Pump([&] { return events == std::vector<std::string>{"round"}; }));
    events.clear();
    // Must exist before the commands are pushed, because the log lines checked below are written
    // while they are dispatched.
    engine::LogCapture log;
    PushAll(bad);
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_TRUE(log.Contains("dropped g.4"));
    EXPECT_TRUE(log.Contains("dropped t.3"));
    EXPECT_EQ(game.MyPlayerId(), 0);
    EXPECT_EQ(game.NumberPlayer(), 2);
    // Still nobody: none of the dropped plays of seat 1 got as far as changing the last taker.
    EXPECT_EQ(game.LastTakeActionPlayerId(), -1);
    EXPECT_FALSE(game.IsMyTurn());
    EXPECT_EQ(table.PlayerKey, 0);
    // The amount from the join. The g.5 with five values would have set 2 here if its first four
    // had been applied before the length was checked.
    EXPECT_EQ(game.Player(1).Chip, 10'001);
    // A malformed command costs only itself; the session stays logged in.
    EXPECT_TRUE(manager->IsLogin());
}

TEST_F(TableGame, AnEchoTheServerConfirmsRaisesNothingMore) {
    Sit(0, {Seat(1, "human-1")});
    // Sends the play back exactly as received, which is how the client recognizes its own play as
    // confirmed.
    zone->On("g.4", [](devserver::RealtimeServer& s, const devserver::RealtimeUser& u,
                       const ParamObject& p) { s.Send("g.4", p, {u.Id()}); });
    PushAll({{"g.1", {}}, {"g.3", Turn(0, true).PutUtfString("sc", "3S")}});
    ASSERT_TRUE(game.CanSendAction());
    ASSERT_TRUE(game.IsNewTurn());
    const krvo::CertificateHandType check = Check({"3S", "3C"});
    ASSERT_TRUE(check.IsOke());
    game.TakeAction(krvo::PlayerActionType::Take, &check);
    // Checked without pumping in between, so this play was raised by TakeAction itself and not by
    // the server's answer.
    ASSERT_EQ(plays.size(), 1U);
    EXPECT_EQ(game.LastTakeActionPlayerId(), 0);
    // The pending play is held until the server's g.4 arrives. Its disappearance is the sign that
    // the answer was compared with it; the marker then gives a wrong second event the chance to
    // show.
    ASSERT_TRUE(Pump([&] { return !game.InstantlyActionMessage().has_value(); }));
    Marker();
    EXPECT_EQ(plays.size(), 1U);
    EXPECT_TRUE(takenBack.empty());
    const auto sent = zone->Requests("g.4");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].params.GetInt("p"), 0);
    EXPECT_EQ(sent[0].params.GetInt("a"), 1);
    EXPECT_EQ(sent[0].params.GetInt("th"), static_cast<int32_t>(krvo::HandCardType::Pair));
    EXPECT_EQ(game.LastActionCards(), check.Cards());
    EXPECT_EQ(game.LastHandCardType(), krvo::HandCardType::Pair);
}

TEST_F(TableGame, ATakenBackEchoPutsBackTheLastPlayAndItsTaker) {
    Sit(1, {Seat(0, "human-0"), Seat(2, "human-2")});
    // The server refuses the play and resolves the turn as on time-out: a pass for the seat.
    zone->On("g.4", [](devserver::RealtimeServer& s, const devserver::RealtimeUser& u,
                       const ParamObject& p) { s.Send("g.4", Pass(p.GetInt("p")), {u.Id()}); });
    // Seat 0 leads with a four and the turn passes to seat 1, so there is a standing play that the
    // refused five must give way to.
    PushAll({{"g.1", {}}, {"g.4", Play(0, {"4S"})}, {"g.3", Turn(1)}});
    ASSERT_FALSE(game.IsNewTurn());
    const krvo::CertificateHandType check = Check({"5S"});
    ASSERT_TRUE(check.IsOke());
    plays.clear();
    events.clear();
    game.TakeAction(krvo::PlayerActionType::Take, &check);
    // The play shown early already makes the player the last taker, which is why refusing it must
    // restore the taker as well as the cards.
    EXPECT_EQ(game.LastTakeActionPlayerId(), 1);
    ASSERT_TRUE(Pump([&] { return takenBack.size() == 1; }));
    Marker();
    // The early play, its withdrawal, then the server's pass. The withdrawal has to come before
    // the pass, or the pass would be shown on top of a play that never counted.
    EXPECT_EQ(events, (std::vector<std::string>{"play", "back", "play"}));
    ASSERT_TRUE(takenBack[0].Cards.has_value());
    EXPECT_EQ(*takenBack[0].Cards, std::vector<std::string>{"5S"});
    ASSERT_EQ(plays.size(), 2U);
    EXPECT_EQ(plays[1].PlayerActionType, krvo::PlayerActionType::Pass);
    // Taker, cards and hand type go back together to the four of seat 0. The pass that follows
    // changes none of them.
    EXPECT_EQ(game.LastTakeActionPlayerId(), 0);
    EXPECT_EQ(game.LastActionCards(), std::vector<std::string>{"4S"});
    EXPECT_EQ(game.LastHandCardType(), krvo::HandCardType::Single);
    // Seat 2 passes; back at seat 1 the four of seat 0 still stands.
    PushAll({{"g.4", Pass(2)}, {"g.3", Turn(1)}});
    EXPECT_FALSE(game.IsNewTurn());
    PushAll({{"g.3", Turn(0)}});
    // The command says isNewTurn false, yet this is a new turn, because the turn has come back to
    // the last taker. Had the taker stayed at seat 1 after the refusal, this check would fail.
    EXPECT_TRUE(game.IsNewTurn());
}

TEST_F(TableGame, TakeActionSendsOnePlayPerTurn) {
    Sit(0, {Seat(1, "human-1")});
    PushAll({{"g.1", {}}, {"g.3", Turn(0, true)}});
    const krvo::CertificateHandType check = Check({"7H"});
    // The first call uses up the turn. The pass and the repeated take after it are ignored, even
    // though the server has not answered yet.
    game.TakeAction(krvo::PlayerActionType::Take, &check);
    game.TakeAction(krvo::PlayerActionType::Pass);
    game.TakeAction(krvo::PlayerActionType::Take, &check);
    EXPECT_FALSE(game.CanSendAction());
    SyncRequests();
    EXPECT_EQ(zone->Requests("g.4").size(), 1U);
    EXPECT_EQ(plays.size(), 1U);
    // A take without an OK check sends nothing.
    PushAll({{"g.4", Play(0, {"7H"})}, {"g.3", Turn(0)}});
    // A three and a nine form no valid hand, so the check is not OK. The next call passes no check
    // at all, and both must send nothing.
    const krvo::CertificateHandType wrong = Check({"3S", "9D"});
    ASSERT_FALSE(wrong.IsOke());
    game.TakeAction(krvo::PlayerActionType::Take, &wrong);
    game.TakeAction(krvo::PlayerActionType::Take);
    // Not the player's turn: nothing.
    PushAll({{"g.3", Turn(1)}});
    game.TakeAction(krvo::PlayerActionType::Pass);
    PushAll({{"g.3", Turn(0)}});
    game.TakeAction(krvo::PlayerActionType::Pass);
    SyncRequests();
    const auto sent = zone->Requests("g.4");
    // The seven from the first turn and the final pass; none of the four attempts between them
    // that had to be ignored reached the server.
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[1].params, Pass(0));
}

TEST_F(TableGame, RoundEndAndResultsApplyChipsResultsAndFlights) {
    Sit(0, {Seat(1, "human-1"), Seat(2, "human-2"), Seat(3, "human-3")});
    std::vector<std::pair<int32_t, int64_t>> chipChanges;
    game.Player(2).UpdateChipHandler.Add(
        [&](int64_t chip, int64_t change) { chipChanges.emplace_back(2, change + 0 * chip); });
    // Nobody took this round; the white win of seat 2 makes it the last taker.
    ParamArray history;
    // One winner and two losers: seats 0 and 2 each send their loss to seat 1, and seat 3 with 0
    // sends nothing. That makes the two flights expected below, both with turn 0, the index of
    // this row.
    history.AddLongArray({-100, 300, -200, 0});
    // A row in which everybody loses has no receiver, so it must add no flight.
    history.AddLongArray({-5, -5, -5, -5});
    PushAll({{"g.1", {}},
             {"g.5", ParamObject()
                         .PutParamArray("cc", std::move(history))
                         .PutLongArray("c", {9'900, 10'301, 9'802, 10'003})
                         .PutLongArray("chc", {-100, 300, -200, 0})
                         .PutIntArray("r", {2, 1, 4, 0})}});
    ASSERT_EQ(flights.size(), 2U);
    EXPECT_EQ(flights[0].FromPlayerId, 0);
    EXPECT_EQ(flights[0].ToPlayerId, 1);
    // The flight keeps the loser's sign, so the amount is negative.
    EXPECT_EQ(flights[0].Chip, -100);
    EXPECT_EQ(flights[0].Turn, 0);
    EXPECT_EQ(flights[1].FromPlayerId, 2);
    EXPECT_EQ(flights[1].Chip, -200);
    EXPECT_EQ(game.LastTakeActionPlayerId(), 2);
    EXPECT_EQ(game.Player(0).Chip, 9'900);
    EXPECT_EQ(game.Player(1).resultType, krvo::ResultType::Win);
    // The chips go from 10'002 to 9'802, and the handler hears of it once, with the signed change.
    EXPECT_EQ(chipChanges, (std::vector<std::pair<int32_t, int64_t>>{{2, -200}}));

    // An empty history flies nothing but still applies chips and results.
    flights.clear();
    // Two round ends in a row. The g.5 has an empty history and so no flight; the one flight
    // counted below comes from the "chc" of g.8, where seat 0 loses 1 to seat 1. The chips of g.8
    // replace those of g.5, so seat 0 ends at 0.
    PushAll({{"g.5", ParamObject()
                         .PutParamArray("cc", ParamArray())
                         .PutLongArray("c", {1, 2, 3, 4})
                         .PutIntArray("r", {7, 0, 0, 0})},
             {"g.8", ParamObject()
                         .PutLongArray("c", {0, 3, 3, 4})
                         .PutLongArray("chc", {-1, 1, 0, 0})
                         .PutUtfStringArray("cards", {"2S", "2H"})}});
    // Set by the 7 in the results of g.5 and still there after g.8, which carries no results.
    EXPECT_EQ(game.Player(0).resultType, krvo::ResultType::Lose_2);
    ASSERT_EQ(flights.size(), 1U);
    EXPECT_EQ(flights[0].ToPlayerId, 1);
    EXPECT_EQ(game.Player(0).Chip, 0);
    // Counts the twos by rank, whatever the suit: "2S" and "2D" count and "1H" does not.
    EXPECT_EQ(krvo::GameManager::CountPigOnCards(std::vector<std::string>{"2S", "1H", "2D"}), 2);
}

TEST_F(TableGame, ASnapshotTakesOverTheRunningGame) {
    Sit(3, {Seat(0, "human-0")});
    // A result left from before, on a seat nobody holds. It shows whether a snapshot touches
    // results when it brings none.
    game.Player(1).SetResult(krvo::ResultType::Second);
    PushAll({{"g.11", ParamObject()
                          .PutIntArray("nc", {10, 0, 0, 13})
                          .PutUtfStringArray("c", {"3S", "4S"})
                          .PutInt("ap", 3)
                          .PutInt("acp", 0)
                          .PutUtfStringArray("lhc", {"9H"})}});
    EXPECT_EQ(events, std::vector<std::string>{"snapshot"});
    EXPECT_TRUE(game.IsMyTurn());
    EXPECT_EQ(game.LastTakeActionPlayerId(), 0);
    // The snapshot has the cards of the last play but no "lht". Without a hand type the cards are
    // not taken over either, so type and cards stay consistent.
    EXPECT_EQ(game.LastHandCardType(), krvo::HandCardType::None);
    EXPECT_TRUE(game.LastActionCards().empty());
    EXPECT_EQ(game.Player(1).resultType, krvo::ResultType::Second);
    // Now the hand type comes along, so the nine becomes the standing play. The results are
    // present too, and their zeros clear the Second set at the start.
    PushAll({{"g.11", ParamObject()
                          .PutInt("ap", 0)
                          .PutInt("acp", 0)
                          .PutInt("lht", 1)
                          .PutUtfStringArray("lhc", {"9H"})
                          .PutIntArray("resultTypes", {0, 0, 0, 0})}});
    EXPECT_FALSE(game.IsMyTurn());
    EXPECT_EQ(game.LastHandCardType(), krvo::HandCardType::Single);
    EXPECT_EQ(game.LastActionCards(), std::vector<std::string>{"9H"});
    EXPECT_EQ(game.Player(1).resultType, krvo::ResultType::None);
}

TEST_F(TableGame, SpectatorsComeAndGoAndAWatcherNeverComparesWithAnEcho) {
    ParamObject watch;
    watch.PutInt("ti", 6)
        .PutBool("isSpectator", true)
        .PutBoolArray("availableSeat", {true, true, true, true});
    // Pushed without a request: the answer alone, with its isSpectator flag, puts the client at
    // the table as a watcher.
    Push("t.1", watch);
    ASSERT_TRUE(Pump([&] { return table.Stage == krvo::TableStage::InTable; }));
    EXPECT_TRUE(table.IsSpectator);
    PushAll(
        {{"t.5",
          ParamObject().PutParamArray(
              "ps",
              ParamArray().AddParamObject(Seat(0, "a")).AddParamObject(Seat(1, "b", false, true)))},
         {"t.24", ParamObject()
                      .PutUtfString("accountId", "friend")
                      .PutInt("numberSpectator", 2)
                      .PutUtfStringArray("spectators", {myId, "friend"})},
         {"g.4", Play(0, {"KS"})}});
    // A watcher has no seat, so the play of seat 0 is raised directly and nothing can be taken
    // back.
    EXPECT_EQ(game.MyPlayerId(), -1);
    // Humans with a seat come first, then the spectators; the bot in seat 1 is left out.
    // GetAllPlayerOnGame below gives the seated humans without the spectators.
    EXPECT_EQ(table.GetAllPlayerOnTable(), (std::vector<std::string>{"a", myId, "friend"}));
    EXPECT_EQ(table.GetAllPlayerOnGame(), std::vector<std::string>{"a"});
    EXPECT_EQ(plays.size(), 1U);
    EXPECT_TRUE(takenBack.empty());
    // The spectator who leaves is the player, so the flag falls. For another account this command
    // would not have to change it.
    PushAll({{"t.25", ParamObject()
                          .PutUtfString("accountId", myId)
                          .PutInt("numberSpectator", 1)
                          .PutUtfStringArray("spectators", {"friend"})}});
    EXPECT_FALSE(table.IsSpectator);
    table.LeaveSpectator();
    SyncRequests();
    EXPECT_EQ(zone->Requests("t.25").front().params.GetInt("tableId"), 6);
}

TEST_F(TableGame, TheLobbyListFollowsItsUpdatesOverTheSeatsEachTableHas) {
    std::vector<int32_t> updated;
    int lists = 0;
    table.SubscribeTableHandler.Add([&] { ++lists; });
    table.TableInfoHandler.Add([&](const krvo::Table& row) { updated.push_back(row.Id); });
    // Answers with the requested variant and two tables of different size, four seats and two, so
    // that the updates below can be shorter as well as longer than the table they meet.
    zone->On("t.15", [](devserver::RealtimeServer& s, const devserver::RealtimeUser& u,
                        const ParamObject& p) {
        ParamArray tables;
        tables.AddParamObject(ParamObject()
                                  .PutInt("t", 3)
                                  .PutBoolArray("s", {false, false, true, true})
                                  .PutLong("b", 500)
                                  .PutUtfString("tit", "Three")
                                  .PutInt("v", p.GetInt("v"))
                                  .PutInt("gameType", 2));
        tables.AddParamObject(
            ParamObject().PutInt("t", 4).PutBoolArray("s", {false, true}).PutInt("tableType", 1));
        s.Send("t.15", ParamObject().PutInt("v", p.GetInt("v")).PutParamArray("ts", tables),
               {u.Id()});
    });
    table.SubscribeTable(1);
    ASSERT_TRUE(Pump([&] { return lists == 1; }));
    // Subscribing stores the variant in the home controller as well as in the table manager.
    EXPECT_EQ(krvo::KRVO_Controller::Instance()->VariantHome, 1);
    EXPECT_EQ(table.VariantId, 1);
    ASSERT_TRUE(table.Tables.has_value());
    ASSERT_EQ(table.Tables->size(), 2U);
    EXPECT_TRUE(table.IsLastTable(table.Tables->back()));

    // A short update copies what it has; a long one only over the table's own seats.
    Push("t.16", ParamObject()
                     .PutInt("t", 3)
                     .PutBoolArray("s", {true, true})
                     .PutLong("b", 700)
                     .PutUtfString("tit", "New")
                     .PutInt("v", 9)
                     .PutInt("gameType", 0));
    // Four values for a table with two seats: the first two are applied and the seats do not grow.
    // The update after it names a table that is not in the list and must not add one.
    Push("t.16", ParamObject().PutInt("t", 4).PutBoolArray("s", {true, true, false, false}));
    Push("t.16", ParamObject().PutInt("t", 99).PutBoolArray("s", {true}));
    // The last command of the group; once it has been dispatched, the three updates before it have
    // been handled.
    Push("t.17");
    ASSERT_TRUE(WaitDispatched("t", 17));
    EXPECT_EQ(updated, (std::vector<int32_t>{3, 4}));
    const krvo::Table* three = table.FindTableByTableId(3);
    ASSERT_NE(three, nullptr);
    // The update had two values, which opened the first two seats, and the last two kept the true
    // they had from the list. All four true means nobody sits there, hence IsEmpty.
    EXPECT_EQ(three->Seats, (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(three->IsEmpty());
    EXPECT_EQ(three->Bets, 700);
    EXPECT_EQ(three->Title, "New");
    // Variant and game type stay as the list gave them, although the update carried 9 and 0; bets
    // and title are the fields it may change.
    EXPECT_EQ(three->VariantId, 1);
    EXPECT_EQ(three->GameType, 2);
    EXPECT_EQ(table.FindTableByTableId(4)->Seats, (std::vector<bool>{true, true}));
    EXPECT_EQ(table.FindTableByTableId(99), nullptr);
    EXPECT_EQ(table.Tables->size(), 2U);

    // An empty list leaves an empty list, not none.
    zone->On("t.15", [](devserver::RealtimeServer& s, const devserver::RealtimeUser& u,
                        const ParamObject&) {
        s.Send("t.15", ParamObject().PutInt("v", 2).PutParamArray("ts", ParamArray()), {u.Id()});
    });
    table.SubscribeTable(2);
    ASSERT_TRUE(Pump([&] { return lists == 2; }));
    // The optional must hold a value, so that an empty lobby can be told from a list that has not
    // been received.
    ASSERT_TRUE(table.Tables.has_value());
    EXPECT_TRUE(table.Tables->empty());
}

TEST_F(TableGame, TheAccountChannelHandsGamesAndTransactionsToTheWebService) {
    // Counts the events received under a key whose JSON text has the given string in the given
    // member. The text is parsed only after the key matches, so other events need not have that
    // shape.
    auto count = [&](const std::string& key, const std::string& member, const std::string& value) {
        size_t n = 0;
        for (const auto& f : web->Received()) {
            if (f.eventKey == key && Json::parse(f.text).value(member, std::string()) == value) {
                ++n;
            }
        }
        return n;
    };
    // Two of these commands name another account. The count of games covers every account, so the
    // expected total of 1 also shows that those two added nothing.
    Push("a.3", ParamObject().PutUtfString("accountId", "someone"));
    Push("a.4", ParamObject().PutUtfString("accountId", "someone"));
    Push("a.4", ParamObject().PutUtfString("accountId", myId));
    Push("a.5", ParamObject().PutUtfString("accountId", myId).PutBool("isWin", true));
    Push("a.10", ParamObject()
                     .PutUtfString("transactionId", "tx-1")
                     .PutUtfString("type", "game")
                     .PutLong("change", 300)
                     .PutUtfString("log", "won"));
    // A transaction without an id. The loop further down requires each event handed on to contain
    // "tx-1", so this one must not have been passed along.
    Push("a.10", ParamObject().PutLong("change", 300));
    Push("l.0");
    ASSERT_TRUE(WaitDispatched("l", 0));
    ASSERT_TRUE(Pump([&] {
        return count("account_statistics_count", "statisticsId", "games") == 1 &&
               count("account_statistics_count", "statisticsId", "gamesWon") == 1 &&
               count("room_end", "targetId", myId) == 1 &&
               count("account_transaction", "", "") + 1 > 0;
    })) << "statistics and game end";
    size_t transactions = 0;
    ASSERT_TRUE(Pump([&] {
        // The condition runs again on each pump, so the sum must start from 0 or earlier rounds
        // would be added to it.
        transactions = 0;
        for (const auto& f : web->Received()) {
            transactions += f.eventKey == "account_transaction" ? 1 : 0;
        }
        return transactions >= 1;
    }));
    // Leaves time for late events, so that a second count of the win or a transaction without id
    // would be seen by the checks that follow.
    Settle();
    EXPECT_EQ(count("account_statistics_count", "statisticsId", "gamesWon"), 1U);
    for (const auto& f : web->Received()) {
        if (f.eventKey == "account_transaction") {
            EXPECT_NE(f.text.find("tx-1"), std::string::npos) << f.text;
        }
    }
    krvo::RealtimeAccountManager::Instance().ValidateChip(myId, 77);
    ASSERT_TRUE(Pump([&] { return !zone->Requests("a.6").empty(); }));
    // The id travels as a long and is read back as one, since the type is part of a parameter.
    EXPECT_EQ(zone->Requests("a.6").front().params.GetLong("transactionId"), 77);
}

}  // namespace
}  // namespace realtimetest
