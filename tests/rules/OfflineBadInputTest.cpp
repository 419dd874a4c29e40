// Bad input through the offline dealer's Send: wrong commands, seats, types and cards, and
// actions at the wrong moment. Each is ignored: no message, no change, no second chain of
// steps, and the game goes on afterwards.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "OfflineDealerSupport.h"

namespace krvo::test {
namespace {

// Sends the dealer one broken input per table row while it waits for seat 0, then checks that
// silence follows and that the right play of 3S still goes through. A row holds a name, a command
// and a function that builds the data. The tests after the table send actions at moments when the
// dealer must not take them: out of turn, from inside a message handler, before the start and
// after the end. They share the fixture's message list, which Take empties, and its turnOfSeat0
// flag, which a test clears by hand when it answers without AnswerTurn.
struct BadSend {
    const char* name;
    const char* cmd;
    std::function<ParamObject()> data;
};

// GoogleTest finds this by the argument's namespace and prints the case's name when a case fails.
void PrintTo(const BadSend& c, std::ostream* os) {
    *os << c.name;
}

// Builds a well-formed take for seat 0: a is 1 for a take, and th is the kind as a number, 1 for a
// single card.
ParamObject TakeOf(std::vector<std::string> cards, int32_t kind = 1) {
    ParamObject data;
    data.PutInt("p", 0).PutInt("a", 1).PutInt("th", kind).PutUtfStringArray("c", std::move(cards));
    return data;
}

// A play of these cards, as a case's input.
std::function<ParamObject()> PlayOf(std::vector<std::string> cards, int32_t kind = 1) {
    // The cards are captured by value and copied again on each call, so a case can build its input
    // more than once.
    return [cards = std::move(cards), kind] {
        return TakeOf(cards, kind);
    };
}

// An input with nothing in it.
ParamObject Nothing() {
    return ParamObject();
}

// The play of the three of spades, with one change made to it.
std::function<ParamObject()> TakeOf3SWith(std::function<void(ParamObject&)> change = {}) {
    return [change] {
        ParamObject data = TakeOf({"3S"});
        // An empty std::function throws when called, so the default, no change, has to be tested
        // for. Rows with a wrong command use it: their data is the good play.
        if (change) {
            change(data);
        }
        return data;
    };
}

class OfflineBadSend : public OfflineDealerTest, public ::testing::WithParamInterface<BadSend> {};

// Seat 0 holds 3S and is waiting to open the first round.
TEST_P(OfflineBadSend, IsIgnored) {
    Create(StackedDeck({BASE_DEAL}));
    server->StartServer();
    ASSERT_TRUE(RunToTurnOfSeat0());
    // The flag stays set until someone clears it, and this test answers the turn itself.
    turnOfSeat0 = false;
    Take();

    server->Send(GetParam().cmd, GetParam().data());
    EXPECT_TRUE(Take().empty());
    // A bad action must not start steps of its own; they would run beside the chain that the good
    // play starts below.
    EXPECT_FALSE(server->IsStepScheduled());
    EXPECT_EQ(core.RoutineCount(), 0u);
    EXPECT_EQ(Game().GetCurrentPhase(), GamePhase::PlayerActive);
    EXPECT_EQ(Game().ActivePlayerId(), 0);
    EXPECT_EQ(Game().GetHandByPlayerId(0)->GetNumberCard(), 13);
    // Twenty seconds is longer than the ten-second pause after the deal, so a step started late
    // would show up here.
    core.Advance(20);
    EXPECT_TRUE(Take().empty()) << "the dealer still waits for seat 0";

    // The same turn is still open: the good play is taken inside Send, and 13 cards become 12.
    server->Send("g.4", TakeOf({"3S"}));
    const std::vector<Message> after = Take();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0].cmd, "g.4");
    EXPECT_EQ(Game().GetHandByPlayerId(0)->GetNumberCard(), 12);
}

// Ignored means no answer at all, unlike a play that breaks the rules, which brings g.3 again. In
// the type rows the value is right and only its stored type differs, such as seat 0 as a long. The
// repeated-card rows matter because 3S named twice would otherwise look like a pair made from one
// card. Names must stay different after punctuation becomes an underscore, since they turn into
// test names.
const BadSend BAD_SENDS[] = {
    {"another command", "g.3", TakeOf3SWith()},
    {"an unknown command", "g.9", TakeOf3SWith()},
    {"an empty command", "", TakeOf3SWith()},
    {"a padded command", " g.4", TakeOf3SWith()},
    {"a bot's seat", "g.4", TakeOf3SWith([](ParamObject& data) { data.PutInt("p", 1); })},
    {"a negative seat", "g.4", TakeOf3SWith([](ParamObject& data) { data.PutInt("p", -1); })},
    {"a seat out of range", "g.4", TakeOf3SWith([](ParamObject& data) { data.PutInt("p", 4); })},
    {"the seat as a long", "g.4", TakeOf3SWith([](ParamObject& data) { data.PutLong("p", 0); })},
    {"the seat as a short", "g.4", TakeOf3SWith([](ParamObject& data) { data.PutShort("p", 0); })},
    {"the seat as text", "g.4",
     TakeOf3SWith([](ParamObject& data) { data.PutUtfString("p", "0"); })},
    {"the action as a long", "g.4", TakeOf3SWith([](ParamObject& data) { data.PutLong("a", 1); })},
    {"the action as a bool", "g.4",
     TakeOf3SWith([](ParamObject& data) { data.PutBool("a", true); })},
    {"the kind as a long", "g.4", TakeOf3SWith([](ParamObject& data) { data.PutLong("th", 1); })},
    {"the cards as one text", "g.4",
     TakeOf3SWith([](ParamObject& data) { data.PutUtfString("c", "3S"); })},
    {"the cards as numbers", "g.4",
     TakeOf3SWith([](ParamObject& data) { data.PutIntArray("c", {3}); })},
    {"the cards as an object array", "g.4",
     [] {
         // The content is right, one text 3S, but it sits in a ParamArray instead of a string
         // array.
         ParamObject data = TakeOf({"3S"});
         ParamArray cards;
         cards.AddUtfString("3S");
         data.PutParamArray("c", cards);
         return data;
     }},
    {"nothing", "g.4", Nothing},
    {"no seat", "g.4", TakeOf3SWith([](ParamObject& data) { data.Remove("p"); })},
    {"no action", "g.4", TakeOf3SWith([](ParamObject& data) { data.Remove("a"); })},
    {"a take without cards", "g.4", TakeOf3SWith([](ParamObject& data) { data.Remove("c"); })},
    {"a take without its kind", "g.4", TakeOf3SWith([](ParamObject& data) { data.Remove("th"); })},
    {"a card of another seat", "g.4", PlayOf({"4S"})},
    {"one card of another seat", "g.4", PlayOf({"3S", "4S", "5S"}, 5)},
    {"not a card", "g.4", PlayOf({"XX"})},
    {"a lower-case name", "g.4", PlayOf({"3s"})},
    {"an empty name", "g.4", PlayOf({""})},
    {"one card twice", "g.4", PlayOf({"3S", "3S"}, 2)},
    {"one card twice in three", "g.4", PlayOf({"3S", "3C", "3S"}, 3)},
    {"the unused action", "g.4", TakeOf3SWith([](ParamObject& data) { data.PutInt("a", 2); })},
    {"a negative action", "g.4", TakeOf3SWith([](ParamObject& data) { data.PutInt("a", -1); })},
};

INSTANTIATE_TEST_SUITE_P(Cases, OfflineBadSend, ::testing::ValuesIn(BAD_SENDS),
                         [](const ::testing::TestParamInfo<BadSend>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p) {
                                 // Test names may hold only letters, digits and underscores, so "a
                                 // bot's seat" becomes a_bot_s_seat. The cast is needed because
                                 // isalnum is undefined for negative char values.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST_F(OfflineDealerTest, ActionsWhileTheBotsPlayAreIgnored) {
    Create(StackedDeck({BASE_DEAL}));
    server->StartServer();
    ASSERT_TRUE(RunToTurnOfSeat0());
    turnOfSeat0 = false;
    server->Send("g.4", TakeOf({"3S"}));
    // Seat 3 is the active seat at both moments, so this pass fails only because a bot's seat may
    // not act through Send.
    ParamObject bot;
    bot.PutInt("p", 3).PutInt("a", 0);
    // A second card from seat 0, whose turn is already over.
    ParamObject human;
    human.PutInt("p", 0).PutInt("a", 1).PutInt("th", 1).PutUtfStringArray("c", {"3C"});
    // Right after the human's action, and while seat 3's turn waits on the timer.
    for (int moment = 0; moment < 2; ++moment) {
        if (moment == 1) {
            // Up to 120 frames, about two seconds, for a message due after one. The empty check
            // comes first because back() on an empty vector is undefined.
            for (int frame = 0; frame < 120 && (messages.empty() || messages.back().cmd != "g.3");
                 ++frame) {
                core.Step();
            }
            ASSERT_FALSE(messages.empty());
            ASSERT_EQ(messages.back().cmd, "g.3");
            ASSERT_EQ(Game().GetCurrentPhase(), GamePhase::PlayerActive);
        }
        ASSERT_TRUE(server->IsStepScheduled());
        ASSERT_EQ(Game().ActivePlayerId(), 3);
        Take();
        server->Send("g.4", bot);
        server->Send("g.4", human);
        EXPECT_TRUE(Take().empty());
        EXPECT_EQ(core.RoutineCount(), 1u) << "one chain of steps";
        // Only 3S has left the hand; 3C must still be there.
        EXPECT_EQ(Game().GetHandByPlayerId(0)->GetNumberCard(), 12);
    }
    PlayToEnd();
}

TEST_F(OfflineDealerTest, AnAnswerFromInsideTheTurnMessageIsIgnored) {
    Create(StackedDeck({BASE_DEAL}));
    int answered = 0;
    server->ResponseHandler.Add([&](const std::string& cmd, const ParamObject* data) {
        // The command is tested before data is read, because g.0 and g.1 come with null data. The
        // count goes on after the one answer, so a turn offered again would make it 2.
        if (cmd == "g.3" && data->GetInt("p") == 0 && answered++ == 0) {
            server->Send("g.4", BotAnswer());
        }
    });
    server->StartServer();
    ASSERT_TRUE(RunToTurnOfSeat0());
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(server->IsStepScheduled());
    EXPECT_EQ(core.RoutineCount(), 0u);
    EXPECT_EQ(Game().GetHandByPlayerId(0)->GetNumberCard(), 13);
    turnOfSeat0 = false;
    Take();
    server->Send("g.4", TakeOf({"3S"}));
    const std::vector<Message> after = Take();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().cmd, "g.4");
}

TEST_F(OfflineDealerTest, AnAnswerFromInsideARepeatedTurnMessageIsIgnored) {
    Create(StackedDeck({BASE_DEAL}));
    bool armed = false;
    int answered = 0;
    server->ResponseHandler.Add([&](const std::string& cmd, const ParamObject* data) {
        if (armed && cmd == "g.3" && data->GetInt("p") == 0) {
            // Disarmed before Send, so that a g.3 raised by this answer could not call the handler
            // into itself without end.
            armed = false;
            ++answered;
            server->Send("g.4", BotAnswer());
        }
    });
    server->StartServer();
    ASSERT_TRUE(RunToTurnOfSeat0());
    turnOfSeat0 = false;
    Take();
    // Armed only now, so the first offer of the turn goes unanswered and the handler meets the
    // repeated one.
    armed = true;
    ParamObject pass;
    pass.PutInt("p", 0).PutInt("a", 0);
    server->Send("g.4", pass);  // refused: the turn is offered again at once
    EXPECT_EQ(answered, 1);
    const std::vector<Message> got = Take();
    // One message for two Sends: the repeated turn from the outer one, nothing from the inner one.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].cmd, "g.3");
    EXPECT_FALSE(server->IsStepScheduled());
    EXPECT_EQ(core.RoutineCount(), 0u);
    EXPECT_EQ(Game().GetHandByPlayerId(0)->GetNumberCard(), 13);
    // The repeated g.3 set the flag again. Left set, it would make PlayToEnd send an answer on its
    // first frame, when it is no longer seat 0's turn.
    turnOfSeat0 = false;
    server->Send("g.4", TakeOf({"3S"}));
    EXPECT_EQ(core.RoutineCount(), 1u);
    PlayToEnd();
}

TEST_F(OfflineDealerTest, ActionsBeforeTheGameStartsAreIgnored) {
    Create(StackedDeck({BASE_DEAL}));
    ParamObject pass;
    pass.PutInt("p", 0).PutInt("a", 0);
    server->Send("g.4", pass);
    server->Send("g.4", TakeOf({"3S"}));
    // Create has already run the first frame, so the game exists but has not been started; a
    // started one would raise messages within these five seconds.
    core.Advance(5);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(core.RoutineCount(), 0u);
    EXPECT_EQ(Game().NumberGame(), 0);
}

TEST_F(OfflineDealerTest, ActionsAfterTheGameEndsAreIgnored) {
    Create(StackedDeck({BASE_DEAL}));
    server->StartServer();
    PlayToEnd();
    Take();
    ParamObject pass;
    pass.PutInt("p", 0).PutInt("a", 0);
    server->Send("g.4", pass);
    server->Send("g.4", TakeOf({"3S"}));
    // Longer than the ten seconds between rounds, so another round would be noticed.
    core.Advance(30);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(core.RoutineCount(), 0u);
    EXPECT_EQ(Game().GetCurrentPhase(), GamePhase::GameEnd);
}

TEST_F(OfflineDealerTest, DestroyingTheDealerEndsItsSteps) {
    Create(StackedDeck({BASE_DEAL}));
    server->StartServer();
    // Between g.1 at one second and g.2 at two, so a step is pending when the object goes.
    core.Advance(1.5);
    engine::Destroy(server->Object());
    // One frame for the destruction to take effect. The server pointer must not be used from here
    // on; the message list belongs to the fixture and stays valid.
    core.Step();
    EXPECT_EQ(core.RoutineCount(), 0u);
    const std::size_t count = messages.size();
    core.Advance(30);
    EXPECT_EQ(messages.size(), count);
}

}  // namespace
}  // namespace krvo::test
