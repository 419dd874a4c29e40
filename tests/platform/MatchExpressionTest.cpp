/*
 * Tests how match expressions pick rooms, and how expressions, rooms, settings and variable lists
 * travel as parameter objects and arrays. An expression is a chain of conditions, each comparing a
 * room variable or a room property with a value. The evaluation test runs each expression against
 * a room and then sends it through its wire form, which has to give an equal expression. The
 * protocol tests cover the same kind of round trip, the refusal of malformed lists, and the length
 * header in front of a framed message.
 */
#include "platform/realtime/MatchExpression.h"

#include <gtest/gtest.h>

#include "platform/engine/Error.h"
#include "platform/realtime/RealtimeProtocol.h"

namespace platform {
namespace {

// The variable types matter as much as the values: "bet" is a 32-bit int and "pot" a 64-bit one,
// and the cases compare them with other number types and with a string.
Room DiceRoom(int32_t users, int32_t maxUsers) {
    Room room;
    room.id = 1;
    room.name = "t-1";
    room.maxUsers = maxUsers;
    room.userCount = users;
    room.variables = {{"tableType", ParamValue("chip")},
                      {"gameType", ParamValue("baucua")},
                      {"isPublic", ParamValue(true)},
                      {"bet", ParamValue(int32_t{500})},
                      {"pot", ParamValue(int64_t{1} << 60)}};
    return room;
}

MatchExpression QuickJoin(const char* gameType, const char* tableType) {
    MatchExpression e("gameType", MatchOperator::Equals, ParamValue(gameType));
    // And changes the expression in place, which is why e itself is returned. The free-slot
    // condition names no variable of the room: it follows from the user counts, so 3 of 7 matches
    // and 7 of 7 does not.
    e.And("tableType", MatchOperator::Equals, ParamValue(tableType))
        .And(MatchExpression::HAS_FREE_PLAYER_SLOTS, MatchOperator::Equals, ParamValue(true));
    return e;
}

TEST(MatchExpression, Evaluation) {
    struct Case {
        const char* name;
        MatchExpression expression;
        Room room;
        bool matches;
    };
    // A missing variable fails its condition even under NotEquals, and a string never equals a
    // number. Numbers of different types compare by value. For "pot", 2^60 is compared with 2^60 -
    // 1: a double has 53 bits of precision, so both would round to 2^60 and Greater would be
    // false. The comparison must therefore stay in integers.
    const Case cases[] = {
        {"quick join, free seat", QuickJoin("baucua", "chip"), DiceRoom(3, 7), true},
        {"quick join, full room", QuickJoin("baucua", "chip"), DiceRoom(7, 7), false},
        {"quick join, other currency", QuickJoin("baucua", "gem"), DiceRoom(0, 7), false},
        {"missing variable", MatchExpression("nope", MatchOperator::Equals, ParamValue("x")),
         DiceRoom(0, 7), false},
        {"missing variable, not equals",
         MatchExpression("nope", MatchOperator::NotEquals, ParamValue("x")), DiceRoom(0, 7), false},
        {"string against number", MatchExpression("bet", MatchOperator::Equals, ParamValue("500")),
         DiceRoom(0, 7), false},
        {"int against long",
         MatchExpression("bet", MatchOperator::Equals, ParamValue(int64_t{500})), DiceRoom(0, 7),
         true},
        {"int against double",
         MatchExpression("bet", MatchOperator::GreaterOrEqual, ParamValue(499.5)), DiceRoom(0, 7),
         true},
        {"long beyond double precision",
         MatchExpression("pot", MatchOperator::Greater, ParamValue((int64_t{1} << 60) - 1)),
         DiceRoom(0, 7), true},
        {"ordered operator on strings",
         MatchExpression("gameType", MatchOperator::Greater, ParamValue("a")), DiceRoom(0, 7),
         false},
        {"bool not equals",
         MatchExpression("isPublic", MatchOperator::NotEquals, ParamValue(false)), DiceRoom(0, 7),
         true},
        {"or rescues a false start",
         MatchExpression("gameType", MatchOperator::Equals, ParamValue("krvo"))
             .Or("bet", MatchOperator::Less, ParamValue(int32_t{1000})),
         DiceRoom(0, 7), true},
        {"left to right: (false or true) and false",
         MatchExpression("gameType", MatchOperator::Equals, ParamValue("krvo"))
             .Or("bet", MatchOperator::Less, ParamValue(int32_t{1000}))
             .And("isPublic", MatchOperator::Equals, ParamValue(false)),
         DiceRoom(0, 7), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expression.Matches(c.room), c.matches) << c.name;
        // The server evaluates what travelled: the wire form must mean the same.
        const auto travelled = MatchExpression::FromParamArray(c.expression.ToParamArray());
        ASSERT_TRUE(travelled.has_value()) << c.name;
        // Equality of the expressions carries the result over, so Matches is not run a second
        // time.
        EXPECT_EQ(*travelled, c.expression) << c.name;
    }
}

TEST(MatchExpression, MalformedWireFormsAreRefused) {
    // The smallest valid condition: "l" and "o" are bytes for logic and operator, "n" is the name
    // and "v" the value. Each object in the cases below is a copy with one field changed, so the
    // refusal can be traced to that field.
    const ParamObject good = ParamObject()
                                 .PutByte("l", 0)
                                 .PutUtfString("n", "gameType")
                                 .PutByte("o", 0)
                                 .PutUtfString("v", "baucua");
    struct Case {
        const char* name;
        ParamArray array;
    };
    // Operator 6 and logic 2 are out of range. The int 0 under "o" has a valid value but not the
    // byte type, and that alone is enough for refusal.
    const Case cases[] = {
        {"empty", ParamArray()},
        {"not an object", ParamArray().AddInt(1)},
        {"operator out of range", ParamArray().AddParamObject(ParamObject(good).PutByte("o", 6))},
        {"logic out of range", ParamArray().AddParamObject(ParamObject(good).PutByte("l", 2))},
        {"operator of the wrong type",
         ParamArray().AddParamObject(ParamObject(good).PutInt("o", 0))},
        {"no value", ParamArray().AddParamObject([&] {
             // Works on a copy inside a lambda because Remove reports success as a bool and cannot
             // be chained like the Put calls.
             ParamObject o = good;
             o.Remove("v");
             return o;
         }())},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(MatchExpression::FromParamArray(c.array).has_value()) << c.name;
    }
    // The unchanged condition is accepted, which shows that the refusals above come from the
    // changes.
    EXPECT_TRUE(MatchExpression::FromParamArray(ParamArray().AddParamObject(good)).has_value());
}

TEST(RealtimeProtocol, RoomsAndSettingsSurviveTheirWireForm) {
    const Room room = DiceRoom(2, 7);
    // ToRoom returns an optional because a wire form can be malformed; a room built by FromRoom
    // has to come back equal, variables included.
    const std::optional<Room> back = RealtimeProtocol::ToRoom(RealtimeProtocol::FromRoom(room));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, room);

    RoomSettings settings;
    settings.name = "table-9";
    settings.isGame = true;
    settings.maxUsers = 7;
    settings.extension = {"ext", "com.example.Dice"};
    settings.variables = {{"tableType", ParamValue("gem")}, {"isPublic", ParamValue(false)}};
    const auto settingsBack =
        RealtimeProtocol::ToRoomSettings(RealtimeProtocol::FromRoomSettings(settings));
    ASSERT_TRUE(settingsBack.has_value());
    EXPECT_EQ(settingsBack->name, "table-9");
    EXPECT_EQ(settingsBack->extension, settings.extension);
    EXPECT_EQ(settingsBack->variables, settings.variables);
}

TEST(RealtimeProtocol, VariableListsWithEmptyOrRepeatedNamesAreRefused) {
    const auto item = [](const char* name) {
        return ParamObject().PutUtfString("n", name).PutInt("v", 1);
    };
    // The pair "a" and "b" is the accepted baseline. Repeating "a", or using an empty name, makes
    // the whole list fail; no item is dropped to save the rest.
    EXPECT_TRUE(RealtimeProtocol::ToUserVariables(
                    ParamArray().AddParamObject(item("a")).AddParamObject(item("b")))
                    .has_value());
    EXPECT_FALSE(RealtimeProtocol::ToUserVariables(
                     ParamArray().AddParamObject(item("a")).AddParamObject(item("a")))
                     .has_value());
    EXPECT_FALSE(
        RealtimeProtocol::ToUserVariables(ParamArray().AddParamObject(item(""))).has_value());
    // A bare string is refused because each item has to be an object with a name and a value.
    EXPECT_FALSE(RealtimeProtocol::ToRoomVariables(ParamArray().AddUtfString("a")).has_value());
}

TEST(RealtimeProtocol, FramesCarryABigEndianLengthAndRefuseOversizedMessages) {
    const ParamObject message = RealtimeProtocol::Envelope(MessageType::Ping);
    const std::vector<uint8_t> frame = RealtimeProtocol::Frame(message);
    // The span below reads four bytes from the frame, so the test must stop here if there are
    // fewer.
    ASSERT_GE(frame.size(), 4U);
    const uint32_t length = RealtimeProtocol::FrameLength(
        std::span<const uint8_t, RealtimeProtocol::FRAME_HEADER_BYTES>(frame.data(), 4));
    // The header counts the message only, not its own four bytes.
    EXPECT_EQ(length, frame.size() - 4);
    // Uneven bytes show the order: 1 is the highest byte, while little-endian reading would give
    // 0x04030201.
    EXPECT_EQ(RealtimeProtocol::FrameLength(std::array<uint8_t, 4>{1, 2, 3, 4}), 0x01020304U);
    // A limit one byte below the message length has to throw.
    EXPECT_THROW((void)RealtimeProtocol::Frame(message, length - 1), engine::Error);
}

}  // namespace
}  // namespace platform
