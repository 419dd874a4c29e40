// The dice table as the app builds it, seated through the real realtime client and driven by
// the round commands the server pushes (and by the account's balance events): the round's
// phases and the bet they allow, seats and their rotation, bet tokens, results, the spoken
// result, the history, the bet picker, chat bubbles and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/TableService.h"
#include "foundation/DateTimeHelper.h"
#include "foundation/StorageManager.h"
#include "minigames/BauCuaHistoryPopup.h"
#include "minigames/BauCuaInGameView.h"
#include "minigames/BauCuaPlayerController.h"
#include "minigames/BauCua_BetController.h"
#include "minigames/BauCua_IngameChat.h"
#include "minigames/BauCua_PlayerControl.h"
#include "minigames/BauCua_SystemControl.h"
#include "minigames/DiceTableWorld.h"
#include "platform/engine/Log.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/popups/PopupController.h"

namespace realtimetest {
namespace {

using krvo::BauCua_GameController;
using krvo::GamePhase;
using platform::ParamArray;
using platform::ParamObject;

// Drives the dice table end to end: helpers build the payloads a server would send, a fixture
// pushes them through the realtime client, and the tests read the game controller, the view's
// scene objects and the requests that reach the recording room. A test first seats the player,
// then pushes round commands; most bet tests open betting with command 4 before pushing bets. The
// push helper returns only after the command has been dispatched, so controller state can be
// asserted straight away. What is spoken, popups and outgoing requests arrive later, so those are
// waited for with Pump.
ParamObject Dice(const std::vector<int32_t>& dice) {
    ParamObject p;
    p.PutIntArray("betResults", dice);
    return p;
}

// Builds the payload of command 10. `balance` is what the seat has left after the bet, and
// `totals` holds the stakes per face. Totals are padded to six entries, so a test lists only the
// leading faces: {1000, 1000} becomes {1000, 1000, 0, 0, 0, 0}.
ParamObject Action(int32_t playerId, int32_t face, const std::string& currency, int64_t balance,
                   int64_t bet, std::vector<int64_t> totals = {}) {
    totals.resize(6, 0);
    ParamObject p;
    p.PutInt("playerId", playerId)
        .PutInt("betType", face)
        .PutUtfString("currencyType", currency)
        .PutLong("currency", balance)
        .PutLong("bet", bet)
        .PutLongArray("totalBets", totals);
    return p;
}

// Builds one seat's entry in a result. `winTimes` is indexed by face and padded to six, so {0, 2}
// means face 1 won twice and the other faces won nothing.
ParamObject Hand(int32_t playerId, int64_t win, const std::string& currency, int64_t balance,
                 std::vector<int32_t> winTimes) {
    winTimes.resize(6, 0);
    ParamObject p;
    p.PutInt("playerId", playerId)
        .PutLong("win", win)
        .PutUtfString("currencyType", currency)
        .PutLong("currency", balance)
        .PutIntArray("winBetTimes", winTimes);
    return p;
}

// Builds the payload of command 7: the same dice field as command 6 plus a list of seat entries.
// That list is sent even when it is empty, and the hands are taken by value so that they can be
// moved into it.
ParamObject Result(const std::vector<int32_t>& dice, std::vector<ParamObject> hands = {}) {
    ParamArray results;
    for (ParamObject& hand : hands) {
        results.AddParamObject(std::move(hand));
    }
    ParamObject p = Dice(dice);
    p.PutParamArray("results", std::move(results));
    return p;
}

// Adds lookups by scene path and by type to the seated world. They search the live scene on each
// call instead of caching, because parts are moved during a round.
class DiceTable : public DiceRoomWorld {
protected:
    engine::SceneObject& Root() {
        krvo::BauCuaInGameView* view = engine::FindObjectOfType<krvo::BauCuaInGameView>();
        EXPECT_NE(view, nullptr);
        return view->Object();
    }
    // Takes a path relative to the table view's own object. A missing part comes back as null,
    // which Stake relies on to try its second location.
    engine::SceneObject* Part(const std::string& path) { return Root().FindChild(path); }
    // A face's stake box, wherever its place sits now (the result lifts the faces shown).
    krvo::BauCua_BetContainer* Stake(int32_t face) {
        const std::string place = "BetPlace" + std::to_string(face) + "/BetContainer";
        // The usual parent is tried first; only while a result is showing is a face expected under
        // Highlight.
        engine::SceneObject* found = Part("BetPlaces/" + place);
        if (found == nullptr) {
            found = Part("Highlight/" + place);
        }
        EXPECT_NE(found, nullptr) << face;
        return found ? found->GetComponent<krvo::BauCua_BetContainer>() : nullptr;
    }
    krvo::BauCua_BetController* Bets() {
        return engine::FindObjectOfType<krvo::BauCua_BetController>();
    }
    krvo::BauCua_PlayerControl* Picker() {
        return engine::FindObjectOfType<krvo::BauCua_PlayerControl>();
    }
    krvo::BauCuaPlayerController* Seats() {
        return engine::FindObjectOfType<krvo::BauCuaPlayerController>();
    }
    // Pushes round command gn.<cmd> and waits for the marker sent after it, so the table's
    // handlers have run when this returns.
    void Round(int32_t cmd, const ParamObject& params = {}) {
        PushAndWait("gn." + std::to_string(cmd), params);
    }
};

// Runs commands 2 to 9 in order and tries the same bet after each one. Since eight attempts must
// yield a single request, a bet let through in a wrong phase shows up as a higher count.
TEST_F(DiceTable, ARoundRunsItsPhasesInOrderAndOnlyBetTimeAllowsABet) {
    SitDown("chip", 0, {1});
    // Handlers append to one shared list, so the final comparison checks the order between
    // different events and not just that each was raised.
    std::vector<std::string> events;
    game->OnRoundStartHandler.Add([&] { events.push_back("RoundStart"); });
    game->OnShuffleHandler.Add([&] { events.push_back("Shuffle"); });
    game->OnBetTimeHandler.Add([&] { events.push_back("BetTime"); });
    game->OnReadyHandler.Add([&] { events.push_back("Ready"); });
    game->OnOpenHandler.Add([&](const krvo::OpenMessage&) { events.push_back("Open"); });
    game->OnShowResultHandler.Add(
        [&](const krvo::ShowResultMessage&) { events.push_back("ShowResult"); });
    game->OnRoundEndHandler.Add([&] { events.push_back("RoundEnd"); });

    struct Step {
        int32_t cmd;
        ParamObject params;
        bool canAction;
    };
    const std::vector<Step> steps{{2, {}, false},
                                  {3, {}, false},
                                  {4, {}, true},
                                  {5, {}, false},
                                  {6, Dice({1, 2, 3}), false},
                                  {7, Result({1, 2, 3}), false},
                                  {8, {}, false},
                                  {9, {}, false}};
    for (const Step& step : steps) {
        Round(step.cmd, step.params);
        // The phase values equal the command numbers, which is what makes this cast valid for
        // commands 2 to 9.
        EXPECT_EQ(game->CurrentGamePhase, static_cast<GamePhase>(step.cmd)) << step.cmd;
        EXPECT_EQ(game->CanAction, step.canAction) << step.cmd;
        // A bet goes out only while betting is open.
        game->TakeAction(2, "CHIP", 1000);
    }
    // Eight commands give seven events: command 9 changes the phase but raises none of the
    // handlers recorded here.
    EXPECT_EQ(events, (std::vector<std::string>{"RoundStart", "Shuffle", "BetTime", "Ready", "Open",
                                                "ShowResult", "RoundEnd"}));
    ASSERT_TRUE(Pump([&] { return !RoomRequests("gn.10").empty(); }));
    // The first request having arrived does not prove it is the only one, so the table is left to
    // settle before counting.
    Settle();
    const std::vector<RecordingRoom::Request> sent = RoomRequests("gn.10");
    ASSERT_EQ(sent.size(), 1u);
    // The keys are compared as an ordered list, so an extra, missing or moved field fails here.
    EXPECT_EQ(sent[0].params.GetKeys(),
              (std::vector<std::string>{"betType", "bet", "currencyType"}));
    EXPECT_EQ(sent[0].params.GetInt("betType"), 2);
    EXPECT_EQ(sent[0].params.GetLong("bet"), 1000);
    EXPECT_EQ(sent[0].params.GetUtfString("currencyType"), "CHIP");

    // No face is no bet, even while betting is open.
    Round(4);
    game->TakeAction(-1, "CHIP", 1000);
    Settle();
    // The count still stands at the one request from the phase loop, so face -1 sent nothing.
    EXPECT_EQ(RoomRequests("gn.10").size(), 1u);
}

// A screen seat is (room seat - own seat + 7) % 7. With the player in room seat 3, room seat 0
// lands on screen seat 4 and room seat 5 on screen seat 2.
TEST_F(DiceTable, SeatsRotateSoThePlayerSitsBottomAndJoinsAndLeavesTouchOnlyTheirSeat) {
    SitDown("chip", 3, {0, 5});
    krvo::BauCuaPlayerController* seats = Seats();
    ASSERT_EQ(seats->SeatCount(), 7u);
    EXPECT_EQ(seats->SeatAt(0)->PlayerData()->playerId, 3);
    EXPECT_EQ(seats->SeatAt(4)->PlayerData()->playerId, 0);
    EXPECT_EQ(seats->SeatAt(2)->PlayerData()->playerId, 5);
    // Players is indexed by room seat, while seatIndex holds the screen seat; mixing the two up
    // goes unnoticed when the player sits in room seat 0.
    EXPECT_EQ(game->Players[0]->seatIndex, 4);
    const auto shown = [&](size_t seat) {
        return seats->SeatAt(seat)->Object().FindChild("HasData")->ActiveSelf();
    };
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(shown(4));
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(shown(1));
    // An empty seat swaps to its NoData part, so both parts have to be switched together.
    EXPECT_TRUE(seats->SeatAt(1)->Object().FindChild("NoData")->ActiveSelf());

    // Seat 6 of the room is screen seat 3.
    PushAndWait("tn.2", SeatRecord(6, "acc-6", "New", 777, 1));
    EXPECT_TRUE(shown(3));
    EXPECT_EQ(seats->SeatAt(3)->PlayerData()->playerInfo->id, "acc-6");
    ParamObject leave;
    leave.PutInt("playerId", 0).PutUtfString("id", "acc-0");
    PushAndWait("tn.3", leave);
    // Room seat 0 was screen seat 4, so after it leaves only screen seats 0, 2 and 3 may show
    // data. Checking the whole row catches a leave that clears the wrong seat.
    for (size_t seat = 0; seat < 7; ++seat) {
        EXPECT_EQ(shown(seat), seat == 0 || seat == 2 || seat == 3) << seat;
    }
}

TEST_F(DiceTable, ABetOfAnotherSeatChangesThatSeatOnlyAndFliesItsTokens) {
    SitDown("chip", 0, {1, 2});
    krvo::BauCua_BetController* bets = Bets();
    Round(2);
    Round(4);
    struct Case {
        int64_t bet;
        size_t tokens;
    };
    // A thousand chips a token, at most ten a bet.
    for (const Case& c : std::vector<Case>{{500, 0}, {2500, 2}, {10'000'000, 10}}) {
        // Tokens pile up on the face from one case to the next, so the difference is measured. The
        // three cases add up to 12, well under the limit per face, so that limit cannot distort
        // the counts.
        const size_t before = bets->TokensOn(4);
        Round(10, Action(1, 4, "CHIP", 900, c.bet));
        EXPECT_EQ(bets->TokensOn(4) - before, c.tokens) << c.bet;
    }
    EXPECT_EQ(game->Players[1]->playerInfo->chip, 900);
    // The seat's bet is the last message's value and not a running sum, which would be 10,003,000
    // after these three cases.
    EXPECT_EQ(game->Players[1]->bet, 10'000'000);
    // Seat 2 still has its starting balance, 1000 plus its seat number.
    EXPECT_EQ(game->Players[2]->playerInfo->chip, 1002);
    EXPECT_EQ(game->Players[2]->bet, 0);
    EXPECT_EQ(game->MyPlayer->playerInfo->chip, 500000);
    // Another's bet shows no stake of the player's.
    EXPECT_EQ(Stake(4)->Bet(), 0);

    // A face keeps at most 51 tokens; the rest fade out.
    for (int i = 0; i < 6; ++i) {
        // Six bets of ten tokens would make 60, enough to pass the limit per face.
        Round(10, Action(2, 0, "CHIP", 1, 10'000'000));
    }
    EXPECT_EQ(bets->TokensOn(0), 51u);

    // The player's own bet shows the totals per face.
    Round(10, Action(0, 3, "CHIP", 490000, 10000, {0, 0, 0, 10000, 0, 2000}));
    EXPECT_EQ(Stake(3)->Bet(), 10000);
    EXPECT_EQ(Stake(5)->Bet(), 2000);
    EXPECT_TRUE(Stake(3)->Object().FindChild("Chip")->ActiveSelf());
    EXPECT_EQ(game->MyPlayer->playerInfo->chip, 490000);
}

// Gems are not divided by a thousand as chips are: a bet of 3 gems gives 3 tokens. The pushed
// balance goes to the seat's gems because the message names GEM.
TEST_F(DiceTable, AGemBetFliesOneTokenAGem) {
    SitDown("gem", 0, {1});
    Round(4);
    Round(10, Action(1, 2, "GEM", 7, 3));
    EXPECT_EQ(Bets()->TokensOn(2), 3u);
    EXPECT_EQ(game->Players[1]->playerInfo->gem, 7);
}

// Sends one bad value per message and expects no event, a log line naming the command, and
// unchanged table state. Valid seats are 0 to 6, valid faces 0 to 5, and a roll has exactly three
// dice.
TEST_F(DiceTable, MessagesNamingImpossibleSeatsFacesOrDiceAreDroppedWithALogLine) {
    SitDown("chip", 0, {1});
    Round(4);
    struct Case {
        const char* what;
        int32_t cmd;
        ParamObject params;
    };
    // The last case has valid dice and only a bad seat entry, so the empty history checked at the
    // end shows that the whole message is dropped and not just that entry.
    const std::vector<Case> cases{
        {"a seat outside the room", 10, Action(7, 1, "CHIP", 1, 1000)},
        {"a negative seat", 10, Action(-1, 1, "CHIP", 1, 1000)},
        {"a face outside 0-5", 10, Action(1, 6, "CHIP", 1, 1000)},
        {"two dice", 6, Dice({1, 2})},
        {"four dice", 7, Result({1, 2, 3, 4})},
        {"a die outside 0-5", 7, Result({1, 2, 9})},
        {"a result for a seat outside the room", 7, Result({1, 2, 3}, {Hand(8, 0, "CHIP", 5, {})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture per case keeps an earlier case's log line from satisfying this one,
        // since several cases share a command number.
        engine::LogCapture log;
        int raised = 0;
        game->OnActionHandler.Add([&](const krvo::ActionMessage&) { ++raised; });
        game->OnOpenHandler.Add([&](const krvo::OpenMessage&) { ++raised; });
        game->OnShowResultHandler.Add([&](const krvo::ShowResultMessage&) { ++raised; });
        Round(c.cmd, c.params);
        EXPECT_EQ(raised, 0);
        EXPECT_TRUE(log.Contains("dropped gn." + std::to_string(c.cmd)));
        // The handlers hold a reference to this pass's `raised`, so they must be gone before it
        // goes out of scope.
        game->OnActionHandler.Clear();
        game->OnOpenHandler.Clear();
        game->OnShowResultHandler.Clear();
    }
    // Seat 1 started with 1000 plus its seat number; the rejected bets carried a balance of 1,
    // which would show here had one been applied.
    EXPECT_EQ(game->Players[1]->playerInfo->chip, 1001);
    EXPECT_TRUE(game->Histories.empty());
    EXPECT_EQ(game->CountBets, (std::array<int32_t, 6>{}));
}

TEST_F(DiceTable, AResultCountsFacesKeepsTenResultsMarksTheWinsAndSpeaksThem) {
    SitDown("chip", 0, {1});
    Round(7, Result({2, 2, 5}));
    // The counts are per die and not per result: 2, 2, 5 adds two to face 2 and one to face 5.
    EXPECT_EQ(game->CountBets, (std::array<int32_t, 6>{0, 0, 2, 0, 0, 1}));

    Round(2);
    Round(4);
    Round(10, Action(0, 1, "CHIP", 499000, 1000, {0, 1000}));
    // The second bet repeats face 1's stake in its totals, as leaving it out would send a total of
    // 0 for that face.
    Round(10, Action(0, 0, "CHIP", 498000, 1000, {1000, 1000}));
    ASSERT_EQ(Bets()->TokensOn(0), 1u);
    // Dice 1, 1, 4 with the player's stake on face 1 won twice.
    Round(7, Result({1, 1, 4}, {Hand(0, 3000, "CHIP", 501000, {0, 2})}));
    // The balance comes from the result: 498000 left after the bets plus the win of 3000.
    EXPECT_EQ(game->MyPlayer->playerInfo->chip, 501000);
    EXPECT_EQ(game->OldBetResults, (std::vector<int32_t>{1, 1, 4}));
    // The lost face's stake is cleared; the won face keeps it until the round ends.
    EXPECT_EQ(Stake(0)->Bet(), 0);
    EXPECT_EQ(Stake(1)->Bet(), 1000);
    EXPECT_EQ(Bets()->TokensOn(0), 0u);
    // Marks follow the dice positions. Dice 0 and 1 both show the won face 1, so both are marked;
    // die 2 shows face 4, on which the player had no stake.
    engine::SceneObject* strip = Part("ResultStrip");
    ASSERT_TRUE(strip->ActiveSelf());
    EXPECT_TRUE(strip->FindChild("Win0")->ActiveSelf());
    EXPECT_TRUE(strip->FindChild("Win1")->ActiveSelf());
    EXPECT_FALSE(strip->FindChild("Win2")->ActiveSelf());
    EXPECT_EQ(strip->FindChild("Text0")->GetComponent<engine::Text>()->GetText(), "2x");
    EXPECT_TRUE(strip->FindChild("Text1")->ActiveSelf());
    EXPECT_FALSE(strip->FindChild("Text2")->ActiveSelf());
    EXPECT_EQ(strip->FindChild("Die2")->GetComponent<krvo::BauCua_BetItem>()->Face(), 4);

    // The pair is spoken as one clip with its count, so three dice give two clips: face 1 twice,
    // then face 4 once.
    ASSERT_TRUE(Pump([&] { return Bets()->SpokenResult().size() == 2; }));
    const auto& spoken = Bets()->SpokenResult();
    EXPECT_EQ(spoken[0].sound, "baucua_calabash_2");
    EXPECT_EQ(spoken[1].sound, "baucua_crab_1");
    // The clips start one second apart; the tolerance of 0.025 covers one and a half frames at 60
    // frames a second.
    EXPECT_NEAR(spoken[1].at - spoken[0].at, 1.0, 1.5 / 60);

    // At the round's end every stake box and the strip are hidden; the last dice stay shown.
    Round(8);
    for (int32_t face = 0; face < 6; ++face) {
        EXPECT_EQ(Stake(face)->Bet(), 0) << face;
        EXPECT_FALSE(Stake(face)->Object().FindChild("Chip")->ActiveSelf()) << face;
    }
    EXPECT_FALSE(strip->ActiveSelf());
    engine::SceneObject* history = Part("HistoryStrip");
    EXPECT_EQ(history->FindChild("Die2")->GetComponent<krvo::BauCua_BetItem>()->Face(), 4);
    EXPECT_TRUE(history->FindChild("Die2")->ActiveSelf());

    // Ten results are kept, oldest first.
    for (int32_t i = 0; i < 10; ++i) {
        Round(7, Result({i % 6, 0, 0}));
    }
    ASSERT_EQ(game->Histories.size(), 10u);
    // Twelve results in all: the first two are gone.
    EXPECT_EQ(game->Histories.front().betResults, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(game->Histories.back().betResults, (std::vector<int32_t>{3, 0, 0}));
    // The second and third dice give 20 zeros over ten results, and the first die adds two more,
    // at i = 0 and i = 6.
    EXPECT_EQ(game->CountBets[0], 2 + 20);
}

// Plays twelve results, two more than are kept, so that the list of rows and the counts have to
// differ in what they cover.
TEST_F(DiceTable, TheHistoryPopupShowsTheNewestTenOnTopAndEveryFacesCount) {
    SitDown("chip", 0, {});
    for (int32_t i = 0; i < 12; ++i) {
        Round(7, Result({i % 6, 5, 5}));
    }
    krvo::BauCuaHistoryPopup::ShowPopup();
    krvo::BauCuaHistoryPopup* popup = nullptr;
    // The popup is looked up again on each pass because it may not exist yet, and its rows are
    // awaited as well as the popup itself.
    ASSERT_TRUE(Pump([&] {
        popup = engine::FindObjectOfType<krvo::BauCuaHistoryPopup>();
        return popup != nullptr && popup->Rows().size() == 10;
    }));
    const std::vector<krvo::BauCuaHistoryPopupItem*> rows = popup->Rows();
    // Oldest kept first in the list; the newest is the first row shown.
    EXPECT_EQ(rows.back()->Object().Parent()->Children().front(), &rows.back()->Object());
    EXPECT_EQ(rows.back()->DateText(),
              krvo::DateTimeHelper::FromMillisecondsLocal(game->Histories.back().when)
                  .Format("dd/MM/yyyy HH:mm:ss"));
    EXPECT_EQ(rows.back()->DateText().size(), 19u);
    for (size_t face = 0; face < 6; ++face) {
        EXPECT_EQ(popup->CountItem(face)->Value(), game->CountBets[face]) << face;
    }
    // Twelve results with two fives each give 24, and the first die adds two at i = 5 and i = 11.
    // Results no longer in the history therefore still count.
    EXPECT_EQ(popup->CountItem(5)->Value(), 24 + 2);

    // A result while it is open adds a row on top and redraws the counts.
    Round(7, Result({3, 3, 3}));
    // The row count stays at ten because the new result pushes out the oldest one.
    EXPECT_EQ(popup->Rows().size(), 10u);
    // Face 3 came up at i = 3 and i = 9, and the new roll adds three more.
    EXPECT_EQ(popup->CountItem(3)->Value(), 2 + 3);
}

// Checks which account pushes may overwrite the balance shown at the table. The table's own win
// and loss tags are skipped, while another tag such as "gift" is applied just like an empty one.
TEST_F(DiceTable, TheBalanceFollowsUntaggedPushesOfTheTablesCurrencyOnly) {
    SitDown("chip", 0, {1});
    Round(4);
    Round(10, Action(0, 1, "CHIP", 400000, 100000, {0, 100000}));
    ASSERT_EQ(game->MyPlayer->bet, 100000);
    krvo::AccountManager& account = krvo::AccountManager::Instance();
    struct Case {
        const char* what;
        std::function<void()> push;
        int64_t shown;
    };
    // The cases run against one table without a reset, so the pushes to be ignored come first and
    // must leave 400000 standing before the last one changes it.
    const std::vector<Case> cases{
        {"the table's own win",
         [&] {
             account.ChipUpdateHandler.Raise({900000, 500000, "api_rtv_baucua_win"});
         },
         400000},
        {"the table's own loss",
         [&] {
             account.ChipUpdateHandler.Raise({1, -1, "api_rtv_baucua_lose"});
         },
         400000},
        {"gems at a chip table",
         [&] {
             account.GemUpdateHandler.Raise({77, 7, ""});
         },
         400000},
        // The stake already left the account: the pushed balance is what is left.
        {"an untagged chip push",
         [&] {
             // The shown balance becomes 450000 as pushed; taking the stake of 100000 off again
             // would give 350000.
             account.ChipUpdateHandler.Raise({450000, 50000, "gift"});
         },
         450000},
    };
    for (const Case& c : cases) {
        c.push();
        EXPECT_EQ(game->MyPlayer->playerInfo->chip, c.shown) << c.what;
    }
    // The gems still have their seated value of 50, so the gem push was not stored quietly behind
    // the chip display either.
    EXPECT_EQ(game->MyPlayer->playerInfo->gem, 50);
}

// The mirror case: at a gem table the chip push leaves the seated 500000 alone, and the gem push
// replaces 50 with 44.
TEST_F(DiceTable, AChipPushAtAGemTableIsIgnored) {
    SitDown("gem", 0, {});
    krvo::AccountManager::Instance().ChipUpdateHandler.Raise({123, 1, ""});
    krvo::AccountManager::Instance().GemUpdateHandler.Raise({44, -6, ""});
    EXPECT_EQ(game->MyPlayer->playerInfo->chip, 500000);
    EXPECT_EQ(game->MyPlayer->playerInfo->gem, 44);
}

// Covers the amount, the balance check and the stored level in one sitting. The refused bet must
// raise the link without sending anything, which the later count of one request confirms.
TEST_F(DiceTable, ThePickerBetsLevelTimesTheToggleAndChecksTheBalanceFirst) {
    int notEnoughChips = 0;
    krvo::BauCua_PlayerControl::SetLinks(
        {.showNotEnoughMoney = [&] { ++notEnoughChips; }, .showNotEnoughGem = {}});
    // Saved before sitting down because the picker takes its starting level from storage when it
    // starts.
    krvo::StorageManager::Save(krvo::BauCua_PlayerControl::CURRENT_BET_CHIP_INDEX_KEY, 2);
    SitDown("chip", 0, {}, 400000);
    krvo::BauCua_PlayerControl* picker = Picker();
    ASSERT_TRUE(Pump([&] { return picker->IsStart() && picker->Bets().size() == 5; }));
    EXPECT_EQ(picker->CurrentIndex(), 2);
    Round(4);
    engine::Toggle* five = picker->Object().FindChild("ToggleBet2")->GetComponent<engine::Toggle>();
    five->SetIsOn(true);
    EXPECT_EQ(picker->BetAmount(), 500000);
    // The amount of 500000 is above the 400000 seated, so the picker calls the link instead of
    // betting.
    picker->Bet(krvo::BetType::Fish);
    EXPECT_EQ(notEnoughChips, 1);

    // With no toggle on the amount is 0, and a bet of 0 is offered.
    five->SetIsOn(false);
    EXPECT_EQ(picker->BetAmount(), 0);
    picker->Bet(krvo::BetType::Crab);
    ASSERT_TRUE(Pump([&] { return !RoomRequests("gn.10").empty(); }));
    Settle();
    const auto sent = RoomRequests("gn.10");
    ASSERT_EQ(sent.size(), 1u);
    // Crab is face 4. The refused Fish bet left no request, so this is the first and only one.
    EXPECT_EQ(sent[0].params.GetInt("betType"), 4);
    EXPECT_EQ(sent[0].params.GetLong("bet"), 0);
    EXPECT_EQ(notEnoughChips, 1);
    // The links are shared by the class and hold a reference to the local counter, so they are
    // reset before the test ends.
    krvo::BauCua_PlayerControl::SetLinks({});

    // The level stays within the table and is kept after each press.
    const char* key = krvo::BauCua_PlayerControl::CURRENT_BET_CHIP_INDEX_KEY;
    // Two presses reach index 4 from 2 and the other two must have no effect; the six presses down
    // likewise stop at 0.
    for (int i = 0; i < 4; ++i) {
        picker->Up();
    }
    EXPECT_EQ(picker->CurrentIndex(), 4);
    EXPECT_EQ(krvo::StorageManager::LoadInt(key), 4);
    for (int i = 0; i < 6; ++i) {
        picker->Down();
    }
    EXPECT_EQ(picker->CurrentIndex(), 0);
    EXPECT_EQ(krvo::StorageManager::LoadInt(key), 0);
}

// Stores index 4, valid for five levels but one past the end for the four gem levels. The picker
// must use 3 and also write 3 back, so that storage and picker agree.
TEST_F(DiceTable, AStoredLevelOutsideTheTableIsBroughtWithinItAndKept) {
    // The chip table has five levels, the gem table four.
    krvo::StorageManager::Save(krvo::BauCua_PlayerControl::CURRENT_BET_GEM_INDEX_KEY, 4);
    SitDown("gem", 0, {});
    krvo::BauCua_PlayerControl* picker = Picker();
    ASSERT_TRUE(Pump([&] { return picker->IsStart() && picker->Bets().size() == 4; }));
    EXPECT_EQ(picker->CurrentIndex(), 3);
    // No toggle gives an amount of 0, so 1000 also shows that a toggle is already on when the
    // picker starts.
    EXPECT_EQ(picker->BetAmount(), 1000);
    EXPECT_EQ(krvo::StorageManager::LoadInt(krvo::BauCua_PlayerControl::CURRENT_BET_GEM_INDEX_KEY),
              3);
}

// Checks the bubble's seat and its text together. With the player in room seat 5 of seven, room
// seat 2 is screen seat 4, room seat 6 is screen seat 1 and the player is 0.
TEST_F(DiceTable, ChatBubblesShowOverTheSendersScreenSeatCutToFiftyCharacters) {
    SitDown("chip", 5, {2, 6});
    krvo::BauCua_IngameChat* chat = engine::FindObjectOfType<krvo::BauCua_IngameChat>();
    ASSERT_TRUE(Pump([&] { return chat->IsStart(); }));
    const std::string fifty(50, 'a');
    // 51 characters of two bytes each: cut on characters, not bytes.
    std::string wide;
    for (int i = 0; i < 51; ++i) {
        wide += "\xC3\xA2";  // U+00E2
    }
    struct Case {
        const char* what;
        std::string from;
        std::string message;
        int32_t seat;  // -1: no bubble
        std::string shown;
    };
    // Exactly fifty characters stay whole, and the dots come on top of the fifty kept. For the
    // wide text fifty characters are 100 bytes, so a cut at 50 bytes would leave only 25.
    const std::vector<Case> cases{
        {"from seat 2", "acc-2", fifty, 4, fifty},
        {"51 characters", "acc-6", fifty + "b", 1, fifty + "..."},
        {"51 wide characters", myId, wide, 0, wide.substr(0, 100) + "..."},
        {"not seated", "acc-9", "hi", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the message so that a sender without a seat can be shown to add no child.
        const size_t bubbles = chat->Object().ChildCount();
        krvo::TableService::Instance().ReceivedInGameChatHandler.Raise(
            {c.from, "who", c.message, 0});
        if (c.seat < 0) {
            EXPECT_EQ(chat->Object().ChildCount(), bubbles);
            continue;
        }
        engine::SceneObject* bubble = chat->BubbleAt(static_cast<size_t>(c.seat));
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->FindChild("Text")->GetComponent<engine::Text>()->GetText(), c.shown);
    }
    // The arguments are the room seat, the player's own seat and the number of seats: (2 - 5 + 7)
    // % 7 = 4.
    EXPECT_EQ(krvo::BauCua_IngameChat::ScreenSeat(2, 5, 7), 4);
}

// Asks the question twice in one sitting: No must leave the player in the room with no room_leave
// event, and Yes must then still work.
TEST_F(DiceTable, AnsweringNoToTheLeaveQuestionKeepsTheRoom) {
    SitDown("chip", 0, {});
    krvo::BauCua_SystemControl* toolbar = engine::FindObjectOfType<krvo::BauCua_SystemControl>();
    toolbar->OnExit();
    krvo::ConfirmPopup* confirm = nullptr;
    ASSERT_TRUE(Pump([&] {
        confirm = engine::FindObjectOfType<krvo::ConfirmPopup>();
        return confirm != nullptr && confirm->IsStart();
    }));
    Settle();
    confirm->Object()
        .FindChild("PopupView/CancelButton")
        ->GetComponent<engine::Button>()
        ->OnClick.Raise();
    Settle();
    EXPECT_TRUE(rooms->IsInGame);
    // Checked after settling, so that an event sent late by the No answer has had time to arrive.
    EXPECT_FALSE(SawWebEvent("room_leave"));

    toolbar->OnExit();
    ASSERT_TRUE(Pump([&] {
        confirm = engine::FindObjectOfType<krvo::ConfirmPopup>();
        // The IsHidden check keeps the wait from accepting the popup answered before, should the
        // lookup still find it.
        return confirm != nullptr && confirm->IsStart() && !confirm->IsHidden();
    }));
    Settle();
    confirm->Object()
        .FindChild("PopupView/OkeButton")
        ->GetComponent<engine::Button>()
        ->OnClick.Raise();
    ASSERT_TRUE(Pump([&] { return !rooms->IsInGame; }));
    // Leaving the room and the web server receiving the event are separate outcomes, so the second
    // has its own wait.
    ASSERT_TRUE(Pump([&] { return SawWebEvent("room_leave"); }));
}

}  // namespace
}  // namespace realtimetest
