// The offline dealer component: its timed steps and pauses, the messages it raises for the
// human seat, and how it takes the human's actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OfflineDealerSupport.h"
#include "platform/engine/Error.h"

namespace krvo::test {
namespace {

// Runs whole stretches of a game on the manual clock and checks which messages come, in what
// order, after what pause and with what data. A pause is measured from the message before, so the
// delay of up to one frame in each wait does not add up over a test. Messages gather in the
// fixture's list until Take empties it. The human's action is handled inside Send, so its result
// can be read without stepping a frame, while the bots' moves need the clock to advance.
constexpr double FRAME = 1.0 / 60;

// A wait of s seconds resumes on the first frame at or after its end.
void ExpectAfter(const Message& message, const char* cmd, double since, double seconds) {
    EXPECT_EQ(message.cmd, cmd);
    // The small margin absorbs rounding in summed frame times. A one-second wait may thus end
    // between 1 and about 1.017 seconds.
    EXPECT_GE(message.time - since, seconds - 1e-6) << cmd;
    EXPECT_LT(message.time - since, seconds + FRAME + 1e-6) << cmd;
}

TEST_F(OfflineDealerTest, OpensTheGameAndWaitsForTheHolderOfThreeOfSpades) {
    Create(StackedDeck({BASE_DEAL}));
    // Read after Create, which has already run one frame.
    const double start = engine::Time::GameTime();
    server->StartServer();
    ASSERT_TRUE(RunToTurnOfSeat0());
    // Three times the longest pause, to show that the dealer waits for the human without a time
    // limit.
    core.Advance(30);
    const std::vector<Message> got = Take();
    ASSERT_EQ(got.size(), 4u) << "nothing after the human's turn is offered";
    ExpectAfter(got[0], "g.0", start, 0);
    EXPECT_FALSE(got[0].data.has_value());
    ExpectAfter(got[1], "g.1", got[0].time, 1);
    EXPECT_FALSE(got[1].data.has_value());
    ExpectAfter(got[2], "g.2", got[1].time, 1);
    ASSERT_TRUE(got[2].data.has_value());
    const ParamObject& deal = *got[2].data;
    EXPECT_EQ(deal.GetKeys(), (std::vector<std::string>{"p", "ap", "c"}));
    EXPECT_EQ(deal.GetInt("p"), 0);
    EXPECT_EQ(deal.GetIntArray("ap"), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(deal.GetUtfStringArray("c"), Names(BASE_DEAL[0]));
    // With the pauses before it, the first turn comes about twelve seconds after the start: 0,
    // then 1, 1 and 10.
    ExpectAfter(got[3], "g.3", got[2].time, 10);
    ASSERT_TRUE(got[3].data.has_value());
    const ParamObject& turn = *got[3].data;
    EXPECT_EQ(turn.GetKeys(), (std::vector<std::string>{"p", "ts", "ap"}));
    EXPECT_EQ(turn.GetInt("p"), 0);
    EXPECT_TRUE(turn.GetBool("ts"));
    // Only 1, a take, is on offer, because the leader of a new trick may not pass. Seat 3 gets 0
    // and 1 in the next test.
    EXPECT_EQ(turn.GetIntArray("ap"), std::vector<int32_t>{1});
    EXPECT_FALSE(server->IsStepScheduled());
}

TEST_F(OfflineDealerTest, TheHumansTakeIsAppliedAtOnceAndTheBotsFollow) {
    Create(StackedDeck({BASE_DEAL}));
    server->StartServer();
    ASSERT_TRUE(RunToTurnOfSeat0());
    turnOfSeat0 = false;
    Take();
    const double sent = engine::Time::GameTime();
    ParamObject take;
    take.PutInt("p", 0).PutInt("a", 1).PutInt("th", 1).PutUtfStringArray("c", {"3S"});
    server->Send("g.4", take);
    // The next turn comes after 1 second and the bot's action 0.5 later; the remaining 0.1 covers
    // the frames the waits run over.
    core.Advance(1.6);
    const std::vector<Message> got = Take();
    ASSERT_GE(got.size(), 3u);
    ExpectAfter(got[0], "g.4", sent, 0);
    const ParamObject& action = *got[0].data;
    // The keys are compared in order: c before th, although the message sent was filled with th
    // first.
    EXPECT_EQ(action.GetKeys(), (std::vector<std::string>{"p", "a", "c", "th"}));
    EXPECT_EQ(action.GetInt("p"), 0);
    EXPECT_EQ(action.GetInt("a"), 1);
    EXPECT_EQ(action.GetUtfStringArray("c"), std::vector<std::string>{"3S"});
    EXPECT_EQ(action.GetInt("th"), 1);
    ExpectAfter(got[1], "g.3", got[0].time, 1);
    EXPECT_EQ(got[1].data->GetInt("p"), 3);
    EXPECT_FALSE(got[1].data->GetBool("ts"));
    EXPECT_EQ(got[1].data->GetIntArray("ap"), (std::vector<int32_t>{0, 1}));
    ExpectAfter(got[2], "g.4", got[1].time, 0.5);
    // Only the seat is checked, as the bot may take or pass.
    EXPECT_EQ(got[2].data->GetInt("p"), 3);
}

TEST_F(OfflineDealerTest, ARefusedActionOffersTheSameSeatItsTurnAgain) {
    Create(StackedDeck({BASE_DEAL}));
    server->StartServer();
    ASSERT_TRUE(RunToTurnOfSeat0());
    // These have the right types and seat, so they reach the rules and are refused with a new g.3
    // instead of being ignored. Even kind 99 counts as refused, since it is still an int.
    const std::vector<ParamObject> refused = {
        ParamObject().PutInt("p", 0).PutInt("a", 0),  // a pass on a new trick
        ParamObject().PutInt("p", 0).PutInt("a", 1).PutInt("th", 1).PutUtfStringArray(
            "c", {"3C"}),  // the opening play without 3S
        ParamObject().PutInt("p", 0).PutInt("a", 1).PutInt("th", 2).PutUtfStringArray(
            "c", {"3S", "4D"}),  // not a pair
        ParamObject().PutInt("p", 0).PutInt("a", 1).PutInt("th", 99).PutUtfStringArray(
            "c", {"3S"}),  // no such kind
    };
    // A refusal leaves the hand and the turn as they were, so the four actions can follow one
    // another in the same turn.
    for (const ParamObject& action : refused) {
        Take();
        const double sent = engine::Time::GameTime();
        server->Send("g.4", action);
        const std::vector<Message> got = Take();
        ASSERT_EQ(got.size(), 1u) << action.ToString();
        ExpectAfter(got[0], "g.3", sent, 0);
        EXPECT_EQ(got[0].data->GetInt("p"), 0);
        EXPECT_FALSE(server->IsStepScheduled());
        EXPECT_EQ(Game().GetHandByPlayerId(0)->GetNumberCard(), 13);
    }
}

TEST_F(OfflineDealerTest, AWeakerAnswerIsRefusedWithANewTurn) {
    Create(StackedDeck({BASE_DEAL}));
    server->StartServer();
    bool tried = false;
    // The deal does not give the wanted turn at once, so the bot's choices play seat 0 until it
    // has to answer a single while holding a lower card.
    for (int turns = 0; turns < 200 && !tried; ++turns) {
        if (!RunToTurnOfSeat0()) {
            break;
        }
        const HandType* last = Game().LastTakeHandType();
        const server::Hand& hand = *Game().GetHandByPlayerId(0);
        if (!Game().IsNewTurn() && last != nullptr && last->Type() == HandCardType::Single) {
            for (const Card* card : hand.GetHandCards()) {
                if (CardHelper::CompairCard(*card, *last->GetLastCard()) < 0) {
                    // Cleared before Send, because the refusal raises g.3 inside it and sets the
                    // flag again.
                    turnOfSeat0 = false;
                    Take();
                    ParamObject weaker;
                    weaker.PutInt("p", 0).PutInt("a", 1).PutInt("th", 1).PutUtfStringArray(
                        "c", {card->Name()});
                    server->Send("g.4", weaker);
                    const std::vector<Message> got = Take();
                    ASSERT_EQ(got.size(), 1u);
                    EXPECT_EQ(got[0].cmd, "g.3");
                    EXPECT_EQ(got[0].data->GetInt("p"), 0);
                    // The hand is a reference into the game, so this looks at its state after the
                    // refusal.
                    EXPECT_TRUE(CardHelper::HasCard(hand.GetHandCards(), *card));
                    tried = true;
                    break;
                }
            }
        }
        if (!tried) {
            // This also clears the flag; otherwise RunToTurnOfSeat0 would return at once, still on
            // the same turn.
            AnswerTurn();
        }
    }
    EXPECT_TRUE(tried) << "no turn of seat 0 against a single it could underplay";
}

TEST_F(OfflineDealerTest, APassCarriesOnlyTheSeatAndTheAction) {
    Create(StackedDeck({BASE_DEAL}));
    server->StartServer();
    PlayToEnd();
    bool seen = false;
    for (const Message& message : messages) {
        // The data is read only for g.4, since g.0 and g.1 have none.
        if (message.cmd == "g.4" && message.data->GetInt("a") == 0) {
            EXPECT_EQ(message.data->GetKeys(), (std::vector<std::string>{"p", "a"}));
            seen = true;
        }
    }
    // Without a single pass in the game the loop would have checked nothing.
    EXPECT_TRUE(seen);
}

TEST_F(OfflineDealerTest, AnInstantWinRoundEndsTenSecondsAfterTheDeal) {
    Create(StackedDeck({FOUR_TWOS_DEAL}));
    const double start = engine::Time::GameTime();
    server->StartServer();
    // The pauses add up to 22 seconds, 1 + 1 + 10 + 10; the last second leaves room for the frames
    // they run over.
    core.Advance(23);
    const std::vector<Message> got = Take();
    ASSERT_GE(got.size(), 5u);
    ExpectAfter(got[0], "g.0", start, 0);
    ExpectAfter(got[2], "g.2", got[1].time, 1);
    // The ten seconds after the deal stay, but the round's end comes in place of the first turn.
    ExpectAfter(got[3], "g.5", got[2].time, 10);
    const ParamObject& end = *got[3].data;
    EXPECT_EQ(end.GetKeys(), (std::vector<std::string>{"c", "r", "o"}));
    const ParamArray& chips = end.GetParamArray("c");
    ASSERT_EQ(chips.Size(), 1u);
    // Seat 2 holds the four Twos and gets 1000 from each of the three others, so the amounts add
    // up to zero.
    EXPECT_EQ(chips.GetFloatArray(0), (std::vector<float>{-1000, -1000, 3000, -1000}));
    EXPECT_EQ(end.GetIntArray("r"), (std::vector<int32_t>{2, 2, 4, 2}));
    const ParamArray& seats = end.GetParamArray("o");
    ASSERT_EQ(seats.Size(), 4u);
    for (std::size_t seat = 0; seat < 4; ++seat) {
        const ParamObject& entry = seats.GetParamObject(seat);
        EXPECT_EQ(entry.GetKeys(), (std::vector<std::string>{"p", "c", "dc"}));
        EXPECT_EQ(entry.GetInt("p"), static_cast<int32_t>(seat));
        EXPECT_EQ(entry.GetUtfStringArray("c").size(), 13u);
    }
    EXPECT_EQ(seats.GetParamObject(2).GetUtfStringArray("dc"),
              (std::vector<std::string>{"2S", "2C", "2D", "2H"}));
    EXPECT_TRUE(seats.GetParamObject(0).GetUtfStringArray("dc").empty());
    // The next round begins with g.1; g.0 is not raised again.
    ExpectAfter(got[4], "g.1", got[3].time, 10);
}

TEST_F(OfflineDealerTest, ThePlayedRoundEndsThreeSecondsAfterItsLastActionWithTwoRecords) {
    Create(StackedDeck({BASE_DEAL}));
    server->StartServer();
    PlayToEnd();
    int rounds = 0;
    // Starts at 1 because each round's end is compared with the message before it.
    for (std::size_t i = 1; i < messages.size(); ++i) {
        if (messages[i].cmd != "g.5") {
            continue;
        }
        ++rounds;
        EXPECT_EQ(messages[i - 1].cmd, "g.4");
        const double gap = messages[i].time - messages[i - 1].time;
        EXPECT_GE(gap, 3 - 1e-6);
        EXPECT_LT(gap, 3 + FRAME + 1e-6);
        // Two records here, against one for the instant win.
        EXPECT_EQ(messages[i].data->GetParamArray("c").Size(), 2u);
    }
    EXPECT_EQ(rounds, 5);
}

TEST_F(OfflineDealerTest, StartingBeforeTheFirstFrameIsMisuse) {
    engine::SceneObject& table = engine::CreateObject("Table");
    // No frame is run after adding the component, so its game does not exist yet. StartServer
    // throws then, while Send does nothing.
    auto& early = table.AddComponent<ServerOffline>();
    EXPECT_THROW(early.StartServer(), engine::Error);
    EXPECT_EQ(early.GetGame(), nullptr);
    early.Send("g.4", ParamObject().PutInt("p", 0).PutInt("a", 0));
    EXPECT_FALSE(early.IsStepScheduled());
}

TEST_F(OfflineDealerTest, StartingAgainDropsTheRunningGame) {
    Create(StackedDeck({BASE_DEAL}));
    server->StartServer();
    // The first game has raised g.0 and g.1, and its g.2 is due half a second later.
    core.Advance(1.5);
    server->StartServer();
    // One chain: the old one must be gone, or its g.2 would appear among the new game's messages.
    EXPECT_EQ(core.RoutineCount(), 1u);
    core.Advance(2.5);
    const std::vector<Message> got = Take();
    std::vector<std::string> cmds;
    for (const Message& message : got) {
        cmds.push_back(message.cmd);
    }
    EXPECT_EQ(cmds, (std::vector<std::string>{"g.0", "g.1", "g.0", "g.1", "g.2"}));
    // The count begins again with the new game, so it is 1 and not 2.
    EXPECT_EQ(Game().NumberGame(), 1);
}

}  // namespace
}  // namespace krvo::test
