// Whole offline games on the manual clock with seeded deals, seat 0 played through Send by
// the bot's own policy: the pauses between messages, five rounds and then silence, zero-sum
// score records, every card accounted for at each round end, and only legal plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "OfflineDealerSupport.h"
#include "platform/engine/Random.h"
#include "rules/HandTypeHelper.h"

namespace krvo::test {
namespace {

// Plays a seeded game to its end, then audits the recorded messages in two passes. The first pass
// compares the time between neighbouring messages with the expected pause. The second walks the
// list as a small state machine: g.1 clears the round's cards, g.3 stores what the seat may do,
// g.4 is judged against that and the last take, and g.5 closes the card count. Branches read what
// earlier messages left behind, so the list must be walked in order.
constexpr double FRAME = 1.0 / 60;

class OfflineGameSimulation : public OfflineDealerTest,
                              public ::testing::WithParamInterface<uint64_t> {};

// The pause the dealer keeps after a message, given the message that follows it.
double ExpectedGap(const Message& message, const Message& next) {
    if (message.cmd == "g.0" || message.cmd == "g.1") {
        return 1;
    }
    if (message.cmd == "g.2" || message.cmd == "g.5") {
        return 10;
    }
    if (message.cmd == "g.3") {
        return message.data->GetInt("p") == 0 ? 0 : 0.5;  // seat 0 answers in the same frame
    }
    if (message.cmd == "g.4") {
        // The pause after a move depends on what it led to: 3 seconds when the round end follows,
        // 1 second otherwise.
        return next.cmd == "g.5" ? 3 : 1;
    }
    if (message.cmd == "g.8") {
        return 5;
    }
    // This failure is not fatal, so the timing loop goes on with a gap of 0 and still reports
    // later messages.
    ADD_FAILURE() << "unexpected command " << message.cmd;
    return 0;
}

// A wrong record size leaves only this helper, and the calling test goes on. The sum is compared
// with 1e-3 because adding floats can leave a small rounding error.
void ExpectZeroSum(const ParamArray& records, const std::string& where) {
    for (std::size_t i = 0; i < records.Size(); ++i) {
        const std::vector<float>& record = records.GetFloatArray(i);
        ASSERT_EQ(record.size(), 4u) << where;
        float sum = 0;
        for (float value : record) {
            sum += value;
        }
        EXPECT_LT(std::fabs(sum), 1e-3) << where << " record " << i;
    }
}

TEST_P(OfflineGameSimulation, PlaysFiveRoundsByTheRules) {
    // Seeding comes before Create so that whatever is drawn from then on depends on the test
    // parameter alone.
    engine::Random::Seed(GetParam());
    Create();
    const double start = engine::Time::GameTime();
    server->StartServer();
    PlayToEnd();
    const std::size_t count = messages.size();
    // Sixty seconds is far longer than the longest expected pause of 10, so a routine still
    // waiting would have spoken by now.
    core.Advance(60);
    EXPECT_EQ(messages.size(), count) << "nothing after the game's end";
    EXPECT_EQ(core.RoutineCount(), 0u);

    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages[0].cmd, "g.0");
    EXPECT_NEAR(messages[0].time, start, 1e-9);
    EXPECT_EQ(messages[1].cmd, "g.1");
    EXPECT_EQ(messages[2].cmd, "g.2");
    EXPECT_EQ(messages.back().cmd, "g.5");

    // The last message has no successor and so no gap. Writing i + 1 on the left also avoids
    // wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < messages.size(); ++i) {
        const double gap = messages[i + 1].time - messages[i].time;
        const double expected = ExpectedGap(messages[i], messages[i + 1]);
        EXPECT_GE(gap, expected - 1e-6) << i << " " << messages[i].cmd;
        // A wait that runs out between two frames is noticed on the next one, so a gap may be one
        // frame too long: after g.2 it may lie between 10 and about 10.017 seconds.
        EXPECT_LT(gap, expected + FRAME + 1e-6) << i << " " << messages[i].cmd;
    }

    int starts = 0;
    int deals = 0;
    int ends = 0;
    // Cards are told apart by address, which works because a card name is expected to give the
    // same object at each lookup.
    std::set<const Card*> played;
    std::vector<int32_t> turnActions;
    bool threeSpadeTurn = false;
    std::optional<HandType> lastTake;
    int turnsThisRound = 0;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const Message& message = messages[i];
        const std::string where = "message " + std::to_string(i) + " " + message.cmd;
        if (message.cmd == "g.0") {
            EXPECT_EQ(i, 0u);
        } else if (message.cmd == "g.1") {
            ++starts;
            played.clear();
            turnsThisRound = 0;
        } else if (message.cmd == "g.2") {
            ++deals;
            ASSERT_TRUE(message.data.has_value()) << where;
            EXPECT_EQ(message.data->GetUtfStringArray("c").size(), 13u) << where;
            EXPECT_EQ(message.data->GetIntArray("ap"), (std::vector<int32_t>{0, 1, 2, 3}));
        } else if (message.cmd == "g.3") {
            ++turnsThisRound;
            turnActions = message.data->GetIntArray("ap");
            threeSpadeTurn = message.data->GetBool("ts");
            // When 1 is the only action the seat leads a trick, so there is no earlier take to
            // beat. This also drops the take left from the previous round.
            if (turnActions == std::vector<int32_t>{1}) {
                lastTake.reset();
            }
            ASSERT_LT(i + 1, messages.size()) << where;
            EXPECT_EQ(messages[i + 1].cmd, "g.4") << where << ": the turn is taken";
            EXPECT_EQ(messages[i + 1].data->GetInt("p"), message.data->GetInt("p")) << where;
        } else if (message.cmd == "g.4") {
            const ParamObject& action = *message.data;
            if (action.GetInt("a") == 0) {
                EXPECT_EQ(turnActions, (std::vector<int32_t>{0, 1})) << where << ": a pass";
                // A pass leaves lastTake alone, since the next seat still has to beat the same
                // cards.
                continue;
            }
            const HandType play(static_cast<HandCardType>(action.GetInt("th")),
                                std::span<const std::string>(action.GetUtfStringArray("c")));
            EXPECT_EQ(play.NumberCard(), action.GetUtfStringArray("c").size()) << where;
            EXPECT_TRUE(play.CheckHand()) << where << " " << play.ToString();
            EXPECT_TRUE(ThirteenCardGame::CheckRuleGame(play, lastTake ? &*lastTake : nullptr))
                << where << " " << play.ToString();
            if (threeSpadeTurn) {
                EXPECT_TRUE(HandTypeHelper::HasThreeSpade(play)) << where;
            }
            for (const Card* card : play.GetListCards()) {
                EXPECT_TRUE(played.insert(card).second) << where << ": played twice";
            }
            // Stored only after the rule check above, or the play would be compared with itself.
            lastTake = play;
        } else if (message.cmd == "g.8") {
            ExpectZeroSum(message.data->GetParamArray("c"), where);
            EXPECT_GE(message.data->GetParamArray("c").Size(), 1u);
        } else if (message.cmd == "g.5") {
            ++ends;
            const ParamObject& end = *message.data;
            ExpectZeroSum(end.GetParamArray("c"), where);
            // A round won at the deal has no turns and carries one score record; a played round
            // carries two.
            EXPECT_EQ(end.GetParamArray("c").Size(), turnsThisRound == 0 ? 1u : 2u) << where;
            const std::vector<int32_t>& results = end.GetIntArray("r");
            ASSERT_EQ(results.size(), 4u);
            int winners = 0;
            for (int32_t result : results) {
                winners += result == 1 || result == 4 ? 1 : 0;
            }
            EXPECT_EQ(winners, 1) << where;
            // Starts from the cards played and adds what the four seats still hold. With 30 played
            // and 22 held the set reaches 52 only if no card is lost or counted twice.
            std::set<const Card*> all = played;
            const ParamArray& seats = end.GetParamArray("o");
            ASSERT_EQ(seats.Size(), 4u);
            for (std::size_t seat = 0; seat < seats.Size(); ++seat) {
                const ParamObject& entry = seats.GetParamObject(seat);
                const CardList held = CardStorage::Instance().GetCards(
                    std::span<const std::string>(entry.GetUtfStringArray("c")));
                for (const Card* card : held) {
                    EXPECT_TRUE(all.insert(card).second) << where << ": " << card->Name();
                }
                // Special cards are part of the held cards already counted, so they are looked up
                // there and not inserted again.
                for (const Card* card : CardStorage::Instance().GetCards(
                         std::span<const std::string>(entry.GetUtfStringArray("dc")))) {
                    EXPECT_TRUE(CardHelper::HasCard(held, *card))
                        << where << ": a special card not held " << card->Name();
                }
            }
            EXPECT_EQ(all.size(), 52u) << where;
        } else {
            ADD_FAILURE() << where;
        }
    }
    EXPECT_EQ(starts, 5);
    EXPECT_EQ(deals, 5);
    EXPECT_EQ(ends, 5);
}

// Seeds 1 to 20 include rounds won at the deal and chops paid when a bomb holds the trick.
INSTANTIATE_TEST_SUITE_P(Seeds, OfflineGameSimulation, ::testing::Range<uint64_t>(1, 21));

}  // namespace
}  // namespace krvo::test
