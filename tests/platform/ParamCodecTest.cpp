/*
 * Tests the binary codec for parameter objects: what is encoded must decode to an equal object,
 * and whatever decodes must encode to the same bytes. Encoding reports failure by throwing, while
 * decoding returns a result that holds either the object or an error with its offset. One object
 * with extreme values feeds the round trip, truncation, append and mutation tests. Another builder
 * makes objects of an exact nesting depth to test the limit in both directions.
 */
#include "platform/realtime/ParamCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include "platform/engine/Error.h"

namespace platform {
namespace {

using Bytes = std::vector<uint8_t>;

// Holds every value type at least once, with the ends of the number ranges, empty arrays and
// strings, a string with a NUL inside, and nested containers. A new type should be added here,
// since four tests take their coverage from this object.
ParamObject Extremes() {
    ParamObject o;
    o.PutNull("n")
        .PutBool("f", false)
        .PutBool("t", true)
        .PutByte("b-", std::numeric_limits<int8_t>::min())
        .PutByte("b+", std::numeric_limits<int8_t>::max())
        .PutShort("s-", std::numeric_limits<int16_t>::min())
        .PutShort("s+", std::numeric_limits<int16_t>::max())
        .PutInt("i-", std::numeric_limits<int32_t>::min())
        .PutInt("i+", std::numeric_limits<int32_t>::max())
        .PutLong("l-", std::numeric_limits<int64_t>::min())
        .PutLong("l+", std::numeric_limits<int64_t>::max())
        .PutLong("chips", (int64_t{1} << 53) + 1)  // not representable as a double
        .PutFloat("fnan", std::numeric_limits<float>::quiet_NaN())
        .PutFloat("f-0", -0.0F)
        .PutFloat("finf", -std::numeric_limits<float>::infinity())
        .PutFloat("fmin", std::numeric_limits<float>::denorm_min())
        .PutDouble("d", 0.1)
        .PutDouble("dnan", -std::numeric_limits<double>::quiet_NaN())
        .PutDouble("dmax", std::numeric_limits<double>::max())
        .PutUtfString("empty", "")
        .PutUtfString("utf", "Tiến lên \xF0\x9F\x83\x8F")
        .PutUtfString("nul", std::string("a\0b", 3))
        .PutBoolArray("ba", {true, false, true})
        .PutByteArray("bya", {-1, 0, 1})
        .PutShortArray("sa", {})
        .PutIntArray("ia", {0, 1, 2, 3})
        .PutLongArray("la", {std::numeric_limits<int64_t>::min(), -1})
        .PutFloatArray("fa", {1000.0F, -0.0F})
        .PutDoubleArray("da", {std::numeric_limits<double>::lowest()})
        .PutUtfStringArray("ua", {"3S", "", "AH"})
        .PutParamObject("o", ParamObject().PutInt("p", 2).PutParamObject("e", ParamObject()))
        .PutParamArray("records", ParamArray()
                                      .AddFloatArray({1000.0F, -1000.0F, 0.0F, 0.0F})
                                      .AddFloatArray({})
                                      .AddParamArray(ParamArray().AddNull().AddLong(7)))
        .PutParamArray("seats", ParamArray()
                                    .AddParamObject(ParamObject().PutInt("playerId", 0))
                                    .AddParamObject(ParamObject().PutUtfString("id", "u1")));
    return o;
}

// An object whose objects and arrays, alternating, nest `depth` levels (the top is level 1).
ParamObject Nested(int depth) {
    // The number is a plain value and does not count as a level. For depth 3 the loop wraps it in
    // an array at level 3, then in an object at level 2, and the returned object is level 1.
    ParamValue inner(int32_t{depth});
    for (int level = depth; level >= 2; --level) {
        if ((depth - level) % 2 == 0) {
            inner = ParamValue(ParamArray().Add(std::move(inner)));
        } else {
            inner = ParamValue(ParamObject().Put("o", std::move(inner)));
        }
    }
    return ParamObject().Put("top", std::move(inner));
}

TEST(ParamCodec, EveryTypeAndExtremeValueSurvivesTheRoundTrip) {
    const ParamObject original = Extremes();
    const Bytes bytes = ParamCodec::Encode(original);
    const ParamDecodeResult decoded = ParamCodec::Decode(bytes);
    ASSERT_TRUE(decoded) << decoded.error << " at " << decoded.errorOffset;
    EXPECT_EQ(*decoded.object, original);
    // Checks the order of the keys as well, since they are written in insertion order.
    EXPECT_EQ(decoded.object->GetKeys(), original.GetKeys());
    EXPECT_EQ(decoded.object->GetLong("chips"), (int64_t{1} << 53) + 1);
    // Uses signbit because -0.0 == 0.0 holds, so a plain comparison would miss a lost sign. NaN
    // needs isnan below for the opposite reason: it does not equal itself.
    EXPECT_TRUE(std::signbit(decoded.object->GetFloat("f-0")));
    EXPECT_TRUE(std::isnan(decoded.object->GetDouble("dnan")));
    // A length of 3 shows that the text was not cut at its NUL byte.
    EXPECT_EQ(decoded.object->GetUtfString("nul").size(), 3U);
    EXPECT_EQ(ParamCodec::Encode(*decoded.object), bytes);
}

TEST(ParamCodec, GoldenBytes) {
    struct Case {
        const char* name;
        ParamObject object;
        Bytes bytes;
    };
    // Each message starts with type 0x12 and a four-byte big-endian count. An entry is a key
    // length of one byte, the key, a type byte and the value. So "p" = 2 becomes 1, 'p', 0x04, 0,
    // 0, 0, 2. Strings carry a four-byte length, and array items inside a parameter array carry
    // their own type byte.
    const Case cases[] = {
        {"empty", ParamObject(), {0x12, 0, 0, 0, 0}},
        {"int", ParamObject().PutInt("p", 2), {0x12, 0, 0, 0, 1, 1, 'p', 0x04, 0, 0, 0, 2}},
        {"long and bool",
         ParamObject().PutLong("c", -2).PutBool("ts", true),
         {0x12, 0,    0,    0,    2,    1, 'c', 0x05, 0xff, 0xff, 0xff,
          0xff, 0xff, 0xff, 0xff, 0xfe, 2, 't', 's',  0x01, 0x01}},
        {"float and double",
         ParamObject().PutFloat("f", 1.0F).PutDouble("d", -2.0),
         {0x12, 0,   0,    0,    2, 1, 'f', 0x06, 0x3f, 0x80, 0, 0,
          1,    'd', 0x07, 0xc0, 0, 0, 0,   0,    0,    0,    0}},
        {"string array",
         ParamObject().PutUtfStringArray("c", {"3S", ""}),
         {0x12, 0, 0, 0, 1, 1, 'c', 0x10, 0, 0, 0, 2, 0, 0, 0, 2, '3', 'S', 0, 0, 0, 0}},
        {"object array",
         ParamObject().PutParamArray("o", ParamArray().AddParamObject(ParamObject().PutNull("n"))),
         {0x12, 0, 0, 0, 1, 1, 'o', 0x11, 0, 0, 0, 1, 0x12, 0, 0, 0, 1, 1, 'n', 0x00}},
    };
    for (const Case& c : cases) {
        // Both directions are held to fixed bytes, because a round trip alone would still pass if
        // encoder and decoder changed the format together.
        EXPECT_EQ(ParamCodec::Encode(c.object), c.bytes) << c.name;
        const ParamDecodeResult decoded = ParamCodec::Decode(c.bytes);
        ASSERT_TRUE(decoded) << c.name << ": " << decoded.error;
        EXPECT_EQ(*decoded.object, c.object) << c.name;
    }
}

TEST(ParamCodec, BadInputGivesAnErrorAndItsOffset) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string error;
        size_t offset;
    };
    // The offset points at the start of the item that failed, not at where reading stopped. In a
    // one-letter entry the key length is at 5, the key at 6, the type at 7 and the value at 8, so
    // a bad type gives 7 and a cut int gives 8. Two longs need 16 bytes: more than 2 but fewer
    // than 16 follow, so the count has to be checked against the element size.
    const Case cases[] = {
        {"nothing", {}, "truncated", 0},
        {"not an object", {0x04, 0, 0, 0, 1}, "the message is not an object", 1},
        {"count beyond the bytes",
         {0x12, 0xff, 0xff, 0xff, 0xff},
         "a length beyond the message",
         1},
        {"string length beyond the bytes",
         {0x12, 0, 0, 0, 1, 1, 'u', 0x08, 0x7f, 0xff, 0xff, 0xff, 'x', 'y', 'z'},
         "a length beyond the message",
         8},
        {"long array count beyond the bytes",
         {0x12, 0, 0, 0, 1, 1, 'l', 0x0d, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "a length beyond the message",
         8},
        {"unknown type", {0x12, 0, 0, 0, 1, 1, 'k', 0x13, 0, 0}, "unknown type 19", 7},
        {"bool of 2", {0x12, 0, 0, 0, 1, 1, 'k', 0x01, 0x02}, "a bool that is neither 0 nor 1", 8},
        {"empty key", {0x12, 0, 0, 0, 1, 0, 0x00, 0x00}, "an empty key", 5},
        {"duplicate key", {0x12, 0, 0, 0, 2, 1, 'k', 0x00, 1, 'k', 0x00}, "the key 'k' twice", 8},
        {"bytes after the object", {0x12, 0, 0, 0, 0, 0x00}, "bytes after the object", 5},
        {"truncated int", {0x12, 0, 0, 0, 1, 1, 'k', 0x04, 0, 0}, "truncated", 8},
    };
    for (const Case& c : cases) {
        const ParamDecodeResult decoded = ParamCodec::Decode(c.bytes);
        EXPECT_FALSE(decoded) << c.name;
        EXPECT_EQ(decoded.error, c.error) << c.name;
        EXPECT_EQ(decoded.errorOffset, c.offset) << c.name;
    }
}

TEST(ParamCodec, EveryTruncationOfAValidMessageIsRefused) {
    const Bytes bytes = ParamCodec::Encode(Extremes());
    // Starts with no bytes at all and stops one short of the full message, which is the only
    // length that may decode.
    for (size_t length = 0; length < bytes.size(); ++length) {
        const ParamDecodeResult decoded =
            ParamCodec::Decode(std::span<const uint8_t>(bytes.data(), length));
        ASSERT_FALSE(decoded) << "length " << length;
    }
}

TEST(ParamCodec, NestingIsBoundedBothWays) {
    // The limit is inclusive: exactly MAX_DEPTH levels pass both ways, and one more makes Encode
    // throw.
    const ParamObject deepest = Nested(ParamCodec::MAX_DEPTH);
    const ParamDecodeResult decoded = ParamCodec::Decode(ParamCodec::Encode(deepest));
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(*decoded.object, deepest);

    EXPECT_THROW((void)ParamCodec::Encode(Nested(ParamCodec::MAX_DEPTH + 1)), engine::Error);

    // A hand-made chain of nested arrays far deeper than the limit.
    Bytes hostile = {0x12, 0, 0, 0, 1, 1, 'a'};
    for (int i = 0; i < 10000; ++i) {
        // Adds one array that holds a single item, so every round goes one level deeper for five
        // bytes.
        hostile.insert(hostile.end(), {0x11, 0, 0, 0, 1});
    }
    // A null closes the innermost array. The message is then complete, and depth, not truncation,
    // has to be the reason for refusal.
    hostile.push_back(0x00);
    const ParamDecodeResult refused = ParamCodec::Decode(hostile);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error, "nesting too deep");
}

TEST(ParamCodec, EncodeFailureLeavesTheOutputAsItWas) {
    // The object breaks the limit only at its innermost level, so a writer that appends while it
    // walks must take back what it has added. The three bytes show that the caller's data stays
    // and nothing is left behind them.
    Bytes out = {1, 2, 3};
    EXPECT_THROW(ParamCodec::EncodeTo(Nested(ParamCodec::MAX_DEPTH + 1), out), engine::Error);
    EXPECT_EQ(out, (Bytes{1, 2, 3}));
}

// The encoding is canonical: whatever decodes must encode back to the very same bytes.
// Mutations of a valid message reach deep into the decoder; pure noise tests the front door.
// The writer makes room as it goes: messages of every size, appended after bytes already in
// the output and into outputs of any spare capacity, keep those bytes and decode back whole.
TEST(ParamCodec, AppendingKeepsWhatTheOutputHeldAtAnySize) {
    for (const size_t texts : {0u, 1u, 40u, 400u, 5000u}) {
        ParamObject message = Extremes();
        ParamArray list;
        for (size_t i = 0; i < texts; ++i) {
            // Lengths run from 0 to 36 and repeat. Each text costs 5 bytes for type and length
            // plus its characters, so 5000 texts make 25000 + 89920 = 114920 bytes, more than even
            // the largest spare capacity below, and the output has to grow.
            list.AddUtfString(std::string(i % 37, 'x'));
        }
        message.PutParamArray("list", std::move(list));
        for (const size_t spare : {0u, 16u, 100000u}) {
            Bytes out = {7, 8, 9};
            // Changes the capacity only; the size stays 3, so encoding must begin at the fourth
            // byte.
            out.reserve(out.size() + spare);
            ParamCodec::EncodeTo(message, out);
            ASSERT_GT(out.size(), 3u);
            EXPECT_EQ(Bytes(out.begin(), out.begin() + 3), (Bytes{7, 8, 9}));
            // Skips the three earlier bytes, since a message has to start with its object type.
            const ParamDecodeResult decoded =
                ParamCodec::Decode(std::span<const uint8_t>(out).subspan(3));
            ASSERT_TRUE(decoded) << decoded.error;
            EXPECT_EQ(*decoded.object, message) << texts << " texts, spare " << spare;
        }
    }
}

TEST(ParamCodec, MutatedAndRandomInputNeverBreaksTheDecoder) {
    // A fixed seed gives the same inputs on every run, so a reported round number can be repeated.
    std::mt19937_64 random(20261227);
    const Bytes valid = ParamCodec::Encode(Extremes());
    size_t accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        Bytes bytes = valid;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // At most four edits are made, and the valid message is far longer, so bytes never
            // becomes empty and the remainder is defined.
            const size_t at = random() % bytes.size();
            switch (random() % 3) {
                case 0:
                    bytes[at] = static_cast<uint8_t>(random());
                    break;
                case 1:
                    bytes.erase(bytes.begin() + static_cast<ptrdiff_t>(at));
                    break;
                default:
                    bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(at),
                                 static_cast<uint8_t>(random()));
            }
        }
        const ParamDecodeResult decoded = ParamCodec::Decode(bytes);
        if (decoded) {
            ++accepted;
            // Comparing with the mutated bytes, not with the valid ones, catches a decoder that
            // accepts two spellings of the same object.
            ASSERT_EQ(ParamCodec::Encode(*decoded.object), bytes) << "round " << round;
        } else {
            ASSERT_FALSE(decoded.error.empty());
            // The offset may equal the size, as when the input ends where the next item should
            // start.
            ASSERT_LE(decoded.errorOffset, bytes.size());
        }
    }
    EXPECT_GT(accepted, 0U);  // some edits only change values, and those must decode

    for (int round = 0; round < 20000; ++round) {
        Bytes bytes(random() % 64);
        for (uint8_t& b : bytes) {
            b = static_cast<uint8_t>(random());
        }
        // Half of the rounds get the object type as first byte, so that noise reaches the count
        // and entries; the others nearly always stop at the first byte.
        if (!bytes.empty() && round % 2 == 0) {
            bytes[0] = 0x12;
        }
        const ParamDecodeResult decoded = ParamCodec::Decode(bytes);
        if (decoded) {
            ASSERT_EQ(ParamCodec::Encode(*decoded.object), bytes);
        }
    }
}

TEST(ParamCodec, ObjectMembersGoThroughTheCodec) {
    const ParamObject original = ParamObject().PutInt("p", 1).PutLong("c", 2);
    // Goes through the members of ParamObject instead of ParamCodec, and FromBinary gives the same
    // kind of result as Decode.
    const ParamDecodeResult decoded = ParamObject::FromBinary(original.ToBinary());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded.object, original);
}

}  // namespace
}  // namespace platform
