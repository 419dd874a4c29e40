/*
 * Checks the reading side of backend replies. QxData::Parse turns text into a tree, and the
 * getters convert members leniently, with separate outcomes for present, missing and null members.
 * On top of that, QorvexResponse picks out error and scriptData, QorvexHelper maps nodes to
 * records and pages, and JObjectExtensions turns an object into an ordered dictionary of variants.
 */
#include "backend/QxData.h"

#include <gtest/gtest.h>

#include "backend/JObjectExtensions.h"
#include "backend/QorvexHelper.h"
#include "backend/QorvexResponse.h"
#include "foundation/Error.h"

namespace {

using krvo::Json;
using krvo::QxData;

const char* kSample = R"({
    "s": "text", "i": 42, "neg": -7, "half": 2.5, "halfUp": 3.5, "f": 1.25, "big": 5000000000,
    "t": true, "n": null, "numText": "17", "fracText": "2.5", "word": "abc",
    "obj": {"inner": 1}, "arr": [1, 2, 3], "date": "2024-02-29T12:34:56.789Z",
    "strs": ["a", "b"], "mixed": [1, "2", true], "objs": [{"k": 1}, {"k": 2}],
    "badObjs": [{"k": 1}, null], "boolText": "False", "zero": 0
})";

TEST(QxData, GettersOfAPresentMember) {
    QxData d = QxData::Parse(kSample);
    EXPECT_EQ(d.GetString("s"), "text");
    EXPECT_EQ(d.GetString("i"), "42");
    EXPECT_EQ(d.GetString("half"), "2.5");
    EXPECT_EQ(d.GetString("t"), "True");
    EXPECT_EQ(d.GetInt("i"), 42);
    EXPECT_EQ(d.GetInt("neg"), -7);
    // Halves go to the even neighbour: 2.5 gives 2, and 3.5 below gives 4. Plain truncation would
    // give 3 for the second, and rounding up would give 3 for the first.
    EXPECT_EQ(d.GetInt("half"), 2);
    EXPECT_EQ(d.GetInt("halfUp"), 4);
    EXPECT_EQ(d.GetInt("numText"), 17);
    EXPECT_EQ(d.GetInt("fracText"), 2);
    EXPECT_EQ(d.GetInt("t"), 1);
    EXPECT_EQ(d.GetLong("big"), 5000000000);
    EXPECT_EQ(d.GetNumber("big"), 5000000000);
    EXPECT_DOUBLE_EQ(d.GetDouble("f"), 1.25);
    EXPECT_DOUBLE_EQ(d.GetDouble("numText"), 17.0);
    EXPECT_DOUBLE_EQ(d.GetDouble("t"), 1.0);
    EXPECT_FLOAT_EQ(d.GetFloat("f"), 1.25f);
    EXPECT_TRUE(d.GetBoolean("t"));
    EXPECT_TRUE(d.GetBoolean("i"));
    EXPECT_FALSE(d.GetBoolean("zero"));
    EXPECT_FALSE(d.GetBoolean("boolText"));
    // The count is in milliseconds since 1970 in UTC, so the .789 fraction ends up as the last
    // three digits.
    EXPECT_EQ(d.GetDate("date").time_since_epoch().count(), 1709210096789);
    EXPECT_EQ(*d.GetStringList("strs"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(*d.GetIntList("arr"), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(*d.GetLongList("mixed"), (std::vector<int64_t>{1, 2, 1}));
    EXPECT_EQ(*d.GetStringList("mixed"), (std::vector<std::string>{"1", "2", "True"}));
    EXPECT_EQ(d.GetQxData("obj").GetInt("inner"), 1);
    auto list = d.GetQxDataList("objs");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].GetInt("k"), 2);
}

TEST(QxData, MissingMembersFollowTheTable) {
    QxData d = QxData::Parse("{}");
    EXPECT_FALSE(d.ContainsKey("x"));
    EXPECT_EQ(d.GetString("x"), std::nullopt);
    // GetInt throws on a missing member, where GetLong and the floating-point getters return zero.
    // Swapping one getter for another therefore changes what happens with an incomplete reply.
    EXPECT_THROW((void)d.GetInt("x"), krvo::Error);
    EXPECT_EQ(d.GetLong("x"), 0);
    EXPECT_EQ(d.GetDouble("x"), 0.0);
    EXPECT_EQ(d.GetFloat("x"), 0.0f);
    EXPECT_FALSE(d.GetBoolean("x"));
    EXPECT_EQ(d.GetDate("x"), QxData::MIN_DATE);
    EXPECT_THROW((void)d.GetStringList("x"), krvo::Error);
    EXPECT_THROW((void)d.GetQxDataList("x"), krvo::Error);
    // A missing object gives an empty view instead of an error. The failure comes later, when that
    // view is read, so a caller has to test IsNothing first.
    QxData nothing = d.GetQxData("x");
    EXPECT_TRUE(nothing.IsNothing());
    EXPECT_THROW((void)nothing.ContainsKey("a"), krvo::Error);
    EXPECT_THROW((void)nothing.GetLong("a"), krvo::Error);
    EXPECT_THROW((void)nothing.JSON(), krvo::Error);
}

// Null is not the same as missing. GetLong gives 0 for a missing member but throws on null, while
// GetStringList throws on a missing member and gives an empty optional for null. GetString returns
// nullopt in both cases.
TEST(QxData, NullMembersFollowTheTable) {
    QxData d = QxData::Parse(R"({"n": null})");
    EXPECT_TRUE(d.ContainsKey("n"));
    EXPECT_EQ(d.GetString("n"), std::nullopt);
    EXPECT_EQ(d.GetStringList("n"), std::nullopt);
    EXPECT_EQ(d.GetIntList("n"), std::nullopt);
    for (auto getter : std::vector<std::function<void()>>{
             [&] { (void)d.GetInt("n"); }, [&] { (void)d.GetLong("n"); },
             [&] { (void)d.GetDouble("n"); }, [&] { (void)d.GetFloat("n"); },
             [&] { (void)d.GetBoolean("n"); }, [&] { (void)d.GetDate("n"); },
             [&] { (void)d.GetQxData("n"); },
             [&] {
                 (void)d.GetQxDataList("n");
             }}) {
        EXPECT_THROW(getter(), krvo::Error);
    }
}

TEST(QxData, ConversionsThatFail) {
    QxData d = QxData::Parse(kSample);
    EXPECT_THROW((void)d.GetString("obj"), krvo::Error);
    EXPECT_THROW((void)d.GetString("arr"), krvo::Error);
    EXPECT_THROW((void)d.GetInt("word"), krvo::Error);
    EXPECT_THROW((void)d.GetInt("big"), krvo::Error);  // beyond 32 bits
    EXPECT_THROW((void)d.GetDouble("obj"), krvo::Error);
    EXPECT_THROW((void)d.GetBoolean("word"), krvo::Error);
    EXPECT_THROW((void)d.GetDate("s"), krvo::Error);
    EXPECT_THROW((void)d.GetDate("i"), krvo::Error);
    EXPECT_THROW((void)d.GetQxData("arr"), krvo::Error);
    EXPECT_THROW((void)d.GetQxDataList("obj"), krvo::Error);
    // One null among the objects fails the whole list; it is not skipped.
    EXPECT_THROW((void)d.GetQxDataList("badObjs"), krvo::Error);
    EXPECT_THROW((void)d.GetIntList("strs"), krvo::Error);
    EXPECT_THROW(QxData::Parse("{oops"), krvo::Error);
}

TEST(QxData, ViewsShareTheReplyAndWriteIndentedJson) {
    QxData d = QxData::Parse(R"({"obj":{"a":1,"b":[true]}})");
    QxData inner = d.GetQxData("obj");
    // Equal addresses show that the inner view points into its parent's parsed tree and holds no
    // copy.
    EXPECT_EQ(&inner.Node(), &d.Node()["obj"]);
    EXPECT_EQ(inner.JSON(), "{\n  \"a\": 1,\n  \"b\": [\n    true\n  ]\n}");
}

TEST(QorvexResponse, ErrorAndScriptData) {
    krvo::QorvexResponse failed(QxData::Parse(R"({"error":{"code":"no_connection"}})"));
    EXPECT_TRUE(failed.HasErrors());
    EXPECT_EQ(failed.error()->GetString("code"), "no_connection");
    EXPECT_FALSE(failed.scriptData());

    krvo::QorvexResponse ok(QxData::Parse(R"({"userId":"u1","scriptData":{"x":2}})"));
    EXPECT_FALSE(ok.HasErrors());
    EXPECT_EQ(ok.scriptData()->GetInt("x"), 2);
    EXPECT_EQ(ok.GetString("userId"), "u1");

    // The constructor itself checks the kinds: error and scriptData must be objects when given as
    // text or a list here, so a malformed reply fails before it can be read.
    EXPECT_THROW(krvo::QorvexResponse(QxData::Parse(R"({"error":"text"})")), krvo::Error);
    EXPECT_THROW(krvo::QorvexResponse(QxData::Parse(R"({"scriptData":[1]})")), krvo::Error);
}

struct Item {
    std::string name;
    // Starting at -1 tells an absent member apart from a real 0.
    int64_t chip = -1;
};
// The JSON library finds this hook by argument-dependent lookup, so it has to sit in the namespace
// of Item. ReadMember leaves the field alone when its name is absent.
void from_json(const Json& j, Item& item) {
    krvo::QorvexHelper::ReadMember(j, "name", item.name);
    krvo::QorvexHelper::ReadMember(j, "chip", item.chip);
}

TEST(QorvexHelper, ConvertsRecordsListsAndPages) {
    QxData page = QxData::Parse(R"({"datas":[{"NAME":"a","chip":5},{"other":1}],"total":7})");
    auto converted = krvo::QorvexHelper::ConvertPagination<Item>(page);
    ASSERT_EQ(converted.datas.size(), 2u);
    EXPECT_EQ(converted.datas[0].name, "a");
    EXPECT_EQ(converted.datas[0].chip, 5);
    EXPECT_EQ(converted.datas[1].chip, -1);  // absent members keep defaults
    // The total is read on its own and does not follow the number of rows: 7 against 2 here.
    EXPECT_EQ(converted.total, 7);
    EXPECT_THROW(krvo::QorvexHelper::ConvertTo<Item>(QxData::Parse(R"({"chip":"x"})")),
                 krvo::Error);
}

TEST(JObjectExtensions, FlattensNestedObjectsAndPrimitiveArrays) {
    using E = krvo::JObjectExtensions;
    auto dict = E::ToDictionary(Json::parse(R"({"a":1,"l":[1,"x",null],"o":{"b":true}})"));
    // Entries keep the order of the source object. A value may be a primitive, a list of
    // primitives or a shared nested dictionary, and std::get throws if another alternative is
    // held.
    ASSERT_EQ(dict.entries.size(), 3u);
    EXPECT_EQ(dict.entries[0].first, "a");
    EXPECT_EQ(std::get<int64_t>(std::get<E::Primitive>(dict.entries[0].second)), 1);
    auto& list = std::get<std::vector<E::Primitive>>(dict.entries[1].second);
    EXPECT_EQ(std::get<std::string>(list[1]), "x");
    auto& nested = std::get<std::shared_ptr<E::Dictionary>>(dict.entries[2].second);
    EXPECT_TRUE(std::get<bool>(std::get<E::Primitive>(nested->entries[0].second)));
    // An array may hold primitives, null included, but an object inside it is refused.
    EXPECT_THROW(E::ToDictionary(Json::parse(R"({"l":[{"x":1}]})")), krvo::Error);
}

}  // namespace
