/*
 * Tests the ordered, typed map and list that hold message parameters. A value keeps the exact type
 * it was put as: a getter of another type reads zero or empty instead of converting, just as for a
 * missing key. One object with every type once is shared by the tests of types, getters and stored
 * values. The others cover key order and limits, deep copies, bitwise equality, reads past the end
 * of an array, and the debug text.
 */
#include "platform/realtime/ParamObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include "platform/engine/Error.h"

namespace platform {
namespace {

// One object holding every type once, under keys named after the type.
ParamObject EveryType() {
    // Every value except null is non-zero or non-empty, because the getter test takes zero or
    // empty to mean that nothing was found. Keep this so when changing a value.
    ParamObject o;
    o.PutNull("null")
        .PutBool("bool", true)
        .PutByte("byte", -7)
        .PutShort("short", -30000)
        .PutInt("int", 2000000000)
        .PutLong("long", (int64_t{1} << 53) + 1)
        .PutFloat("float", 1.5F)
        .PutDouble("double", 0.1)
        .PutUtfString("utf", "Bầu Cua")
        .PutBoolArray("bool[]", {true, false})
        .PutByteArray("byte[]", {-128, 127})
        .PutShortArray("short[]", {1, -1})
        .PutIntArray("int[]", {0, 1, 2, 3})
        .PutLongArray("long[]", {std::numeric_limits<int64_t>::min()})
        .PutFloatArray("float[]", {1000.0F, -2000.0F})
        .PutDoubleArray("double[]", {2.5})
        .PutUtfStringArray("utf[]", {"3S", "AH"})
        .PutParamObject("object", ParamObject().PutInt("p", 2))
        .PutParamArray("array", ParamArray().AddFloatArray({1.0F}).AddFloatArray({}));
    return o;
}

TEST(ParamObject, EachKeyReportsTheTypeItWasPutAs) {
    const ParamObject o = EveryType();
    // Fails when a type is added to the library but not to EveryType, which keeps the tests that
    // use it complete.
    ASSERT_EQ(o.Size(), PARAM_TYPE_COUNT);
    for (const auto& [key, value] : o.Entries()) {
        // The keys double as the expected names, so they must be spelled exactly as ParamTypeName
        // returns them.
        EXPECT_EQ(key, ParamTypeName(value.Type()));
        EXPECT_EQ(o.GetType(key), value.Type());
    }
    EXPECT_EQ(o.GetType("missing"), std::nullopt);
}

TEST(ParamObject, TypedGettersReadOnlyTheirExactType) {
    const ParamObject o = EveryType();
    // Each getter finds its own key and reads zero from every other key.
    struct Case {
        const char* key;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        bool (*holdsNonZero)(const ParamObject&, const std::string&);
    };
    const Case cases[] = {
        {"bool",
         [](const ParamObject& x, const std::string& k) {
             return x.GetBool(k);
         }},
        {"byte",
         [](const ParamObject& x, const std::string& k) {
             return x.GetByte(k) != 0;
         }},
        {"short",
         [](const ParamObject& x, const std::string& k) {
             return x.GetShort(k) != 0;
         }},
        {"int",
         [](const ParamObject& x, const std::string& k) {
             return x.GetInt(k) != 0;
         }},
        {"long",
         [](const ParamObject& x, const std::string& k) {
             return x.GetLong(k) != 0;
         }},
        {"float",
         [](const ParamObject& x, const std::string& k) {
             return x.GetFloat(k) != 0;
         }},
        {"double",
         [](const ParamObject& x, const std::string& k) {
             return x.GetDouble(k) != 0;
         }},
        {"utf",
         [](const ParamObject& x, const std::string& k) {
             return !x.GetUtfString(k).empty();
         }},
        {"bool[]",
         [](const ParamObject& x, const std::string& k) {
             return !x.GetBoolArray(k).empty();
         }},
        {"byte[]",
         [](const ParamObject& x, const std::string& k) {
             return !x.GetByteArray(k).empty();
         }},
        {"short[]",
         [](const ParamObject& x, const std::string& k) {
             return !x.GetShortArray(k).empty();
         }},
        {"int[]",
         [](const ParamObject& x, const std::string& k) {
             return !x.GetIntArray(k).empty();
         }},
        {"long[]",
         [](const ParamObject& x, const std::string& k) {
             return !x.GetLongArray(k).empty();
         }},
        {"float[]",
         [](const ParamObject& x, const std::string& k) {
             return !x.GetFloatArray(k).empty();
         }},
        {"double[]",
         [](const ParamObject& x, const std::string& k) {
             return !x.GetDoubleArray(k).empty();
         }},
        {"utf[]",
         [](const ParamObject& x, const std::string& k) {
             return !x.GetUtfStringArray(k).empty();
         }},
        {"object",
         [](const ParamObject& x, const std::string& k) {
             return !x.GetParamObject(k).IsEmpty();
         }},
        {"array",
         [](const ParamObject& x, const std::string& k) {
             return !x.GetParamArray(k).IsEmpty();
         }},
    };
    // Tries each of the 18 getters on all 19 keys, and only the key of the same name may give a
    // value. GetLong on "int" therefore reads 0 although the number would fit. The "null" key has
    // no getter here, so all of them must read zero from it.
    for (const Case& c : cases) {
        for (const std::string& key : o.GetKeys()) {
            EXPECT_EQ(c.holdsNonZero(o, key), key == c.key) << c.key << " getter on " << key;
        }
        EXPECT_FALSE(c.holdsNonZero(o, "missing")) << c.key;
    }
}

TEST(ParamObject, ValuesReadBackUnchanged) {
    const ParamObject o = EveryType();
    EXPECT_TRUE(o.IsNull("null"));
    // A stored null differs from a missing key: only the first counts as null.
    EXPECT_FALSE(o.IsNull("missing"));
    EXPECT_EQ(o.GetByte("byte"), -7);
    EXPECT_EQ(o.GetShort("short"), -30000);
    EXPECT_EQ(o.GetInt("int"), 2000000000);
    EXPECT_EQ(o.GetLong("long"), (int64_t{1} << 53) + 1);
    EXPECT_EQ(o.GetFloat("float"), 1.5F);
    // Exact comparison is right here, since the double is stored and returned without any
    // arithmetic.
    EXPECT_EQ(o.GetDouble("double"), 0.1);
    EXPECT_EQ(o.GetUtfString("utf"), "Bầu Cua");
    EXPECT_EQ(o.GetUtfStringArray("utf[]"), (std::vector<std::string>{"3S", "AH"}));
    EXPECT_EQ(o.GetParamObject("object").GetInt("p"), 2);
    const ParamArray& records = o.GetParamArray("array");
    ASSERT_EQ(records.Size(), 2U);
    EXPECT_EQ(records.GetFloatArray(0), (std::vector<float>{1.0F}));
    EXPECT_TRUE(records.GetFloatArray(1).empty());
    // An empty result could also mean a wrong type, so the type is checked to show that an empty
    // float array is really stored.
    EXPECT_EQ(records.GetType(1), ParamType::FloatArray);
}

TEST(ParamObject, FindTellsAMissingKeyFromAWrongType) {
    ParamObject o;
    o.PutInt("p", 1).PutLong("c", 5);
    EXPECT_NE(o.Find<int32_t>("p"), nullptr);
    // The key exists but holds an int, so a search for a long gives a null pointer. ContainsKey
    // looks at the key alone and still says true.
    EXPECT_EQ(o.Find<int64_t>("p"), nullptr);
    EXPECT_TRUE(o.ContainsKey("p"));
    EXPECT_EQ(o.Find<int32_t>("c"), nullptr);
    // The stored long 5 reads as 0 through GetInt. A caller that must tell this from a real zero
    // has to use Find.
    EXPECT_EQ(o.GetInt("c"), 0);
    EXPECT_FALSE(o.ContainsKey("x"));
}

TEST(ParamObject, KeysKeepInsertionOrderAndReplacingKeepsThePlace) {
    ParamObject o;
    o.PutInt("z", 1).PutInt("a", 2).PutInt("m", 3);
    // Replaces the int under "a" with a string. The type changes, but the key stays between "z"
    // and "m" and does not move to the end.
    o.PutUtfString("a", "two");
    EXPECT_EQ(o.GetKeys(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(o.GetType("a"), ParamType::UtfString);
    EXPECT_TRUE(o.Remove("z"));
    // The second removal finds nothing and reports false; it does not throw.
    EXPECT_FALSE(o.Remove("z"));
    EXPECT_EQ(o.GetKeys(), (std::vector<std::string>{"a", "m"}));
}

TEST(ParamObject, CopiesAreDeep) {
    ParamObject inner;
    inner.PutInt("p", 1);
    ParamObject outer;
    outer.PutParamObject("o", inner).PutParamArray("a", ParamArray().AddParamObject(inner));
    ParamObject copy = outer;
    // Replacing the nested object in the copy must leave the outer one at 1. The array in the copy
    // was not touched, so it still reads 1 as well.
    copy.PutParamObject("o", ParamObject().PutInt("p", 9));
    EXPECT_EQ(outer.GetParamObject("o").GetInt("p"), 1);
    EXPECT_EQ(copy.GetParamObject("o").GetInt("p"), 9);
    EXPECT_EQ(copy.GetParamArray("a").GetParamObject(0).GetInt("p"), 1);
    // Assigns over a copy that already differs, so the old content, including the 9, must be
    // replaced in full.
    copy = outer;
    EXPECT_EQ(copy, outer);
}

TEST(ParamObject, KeysOutsideOneTo255BytesAreRefused) {
    ParamObject o;
    // The encoded form stores the key length in one byte and the decoder refuses an empty key, so
    // only 1 to 255 bytes can travel. The check happens at Put, before any encoding.
    EXPECT_THROW(o.PutInt("", 1), engine::Error);
    EXPECT_THROW(o.PutInt(std::string(256, 'k'), 1), engine::Error);
    EXPECT_NO_THROW(o.PutInt(std::string(255, 'k'), 1));
    // Only the 255-byte key was stored; the two refused calls added no entry.
    EXPECT_EQ(o.Size(), 1U);
}

TEST(ParamObject, EqualityComparesTypesAndFloatBits) {
    struct Case {
        const char* name;
        ParamObject a;
        ParamObject b;
        bool equal;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Equality follows what would be encoded, not numeric value. Two NaNs with the same bits are
    // equal, while 0.0 and -0.0 are not, and the number 1 differs between int and long. Key order
    // counts too, because it changes the encoded bytes.
    const Case cases[] = {
        {"int vs long", ParamObject().PutInt("k", 1), ParamObject().PutLong("k", 1), false},
        {"float vs double", ParamObject().PutFloat("k", 1), ParamObject().PutDouble("k", 1), false},
        {"same NaN", ParamObject().PutDouble("k", nan), ParamObject().PutDouble("k", nan), true},
        {"zero signs", ParamObject().PutDouble("k", 0.0), ParamObject().PutDouble("k", -0.0),
         false},
        {"key order", ParamObject().PutInt("a", 1).PutInt("b", 2),
         ParamObject().PutInt("b", 2).PutInt("a", 1), false},
        {"nested", ParamObject().PutParamObject("o", ParamObject().PutInt("p", 1)),
         ParamObject().PutParamObject("o", ParamObject().PutInt("p", 1)), true},
        {"null vs empty string", ParamObject().PutNull("k"), ParamObject().PutUtfString("k", ""),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
    }
}

TEST(ParamArray, OutOfRangeAndWrongTypeReadAsEmpty) {
    ParamArray a;
    a.AddInt(4).AddUtfString("x").AddNull();
    EXPECT_EQ(a.GetInt(0), 4);
    // The item is an int, and GetLong does not widen it, so the result is 0 and not 4.
    EXPECT_EQ(a.GetLong(0), 0);
    EXPECT_EQ(a.GetInt(1), 0);
    EXPECT_EQ(a.GetInt(99), 0);
    EXPECT_TRUE(a.GetUtfString(99).empty());
    // A wrong type gives an empty object, so chained reads on the result find nothing instead of
    // failing.
    EXPECT_TRUE(a.GetParamObject(0).IsEmpty());
    EXPECT_TRUE(a.IsNull(2));
    // Index 3 is one past the end. It is not null and has no type, which tells it apart from the
    // null stored at index 2.
    EXPECT_FALSE(a.IsNull(3));
    EXPECT_EQ(a.GetType(3), std::nullopt);
}

TEST(ParamObject, ToStringNamesTypesForDebugLogs) {
    ParamObject o;
    o.PutInt("p", 2)
        .PutUtfStringArray("c", {"3S"})
        .PutParamObject("o", ParamObject().PutUtfString("q", "a\"b"));
    // Every value is preceded by its type name, so an int 2 and a long 2 can be told apart in a
    // log. The quote inside a"b is written with a backslash, which keeps the end of the text
    // clear.
    EXPECT_EQ(o.ToString(), R"({"p": int 2, "c": utf[]["3S"], "o": object {"q": utf "a\"b"}})");
}

}  // namespace
}  // namespace platform
