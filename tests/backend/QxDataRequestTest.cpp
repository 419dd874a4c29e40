/*
 * Checks the JSON writer that request data is built with: number kinds, escaping, key order and
 * nesting. Values go in through the Add methods and JSON() turns the current content into text, so
 * shared lists and nested maps show changes made after they were added.
 */
#include "backend/QxDataRequest.h"

#include <gtest/gtest.h>

#include "foundation/Error.h"

namespace {

using krvo::QxDataRequest;

TEST(QxDataRequest, GoldenFrameKeepsOrderAndNumberKinds) {
    QxDataRequest r;
    r.AddString("a", "x");
    r.AddNumber("b", 5.0f);
    r.AddNumber("c", int64_t{5});
    r.AddBoolen("d", true);
    EXPECT_EQ(r.JSON(), R"({"a":"x","b":5.0,"c":5,"d":true})");
}

TEST(QxDataRequest, FloatTextIsShortestRoundTrip) {
    struct Case {
        float value;
        const char* text;
    };
    // The texts are the shortest digits that read back to the same float. 16777217 and 20000001
    // are already rounded in the float literal, and one third needs eight digits.
    const Case cases[] = {
        {5.0f, "5.0"},
        {16777217.0f, "16777216.0"},
        {20000001.0f, "20000000.0"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {0.0f, "0.0"},
        {1e20f, "1e+20"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.0f / 3.0f, "0.33333334"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QxDataRequest::FloatText(c.value), c.text) << c.text;
    for (const auto& c : cases) {
        if (std::string(c.text).find('e') != std::string::npos)
            continue;
        EXPECT_EQ(std::stof(c.text), c.value) << c.text;
    }
    // JSON has no notation for infinity or NaN, so both become null.
    EXPECT_EQ(QxDataRequest::FloatText(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(QxDataRequest::FloatText(std::numeric_limits<float>::quiet_NaN()), "null");
}

TEST(QxDataRequest, StringsAreEscapedButNotAsciiOnly) {
    QxDataRequest r;
    r.AddString("s", "Việt \"q\" \\ \n\t\x01");
    r.AddString("none", std::nullopt);
    EXPECT_EQ(r.JSON(), "{\"s\":\"Việt \\\"q\\\" \\\\ \\n\\t\\u0001\",\"none\":null}");
    QxDataRequest bad;
    // Neither byte can occur in UTF-8, so each is replaced by U+FFFD, which is EF BF BD in the
    // output.
    bad.AddString("s", std::string("\xff\xfe"));
    EXPECT_EQ(bad.JSON(), "{\"s\":\"\xEF\xBF\xBD\xEF\xBF\xBD\"}");
}

TEST(QxDataRequest, DuplicateKeyFailsAndChangesNothing) {
    QxDataRequest r;
    r.AddString("a", "1");
    EXPECT_THROW(r.AddString("a", "2"), krvo::Error);
    EXPECT_THROW(r.AddNumber("a", 2.0f), krvo::Error);
    EXPECT_THROW(r.AddBoolen("a", false), krvo::Error);
    // A refused key leaves the map as it was, whatever kind of value was offered, so the first
    // entry survives.
    EXPECT_EQ(r.JSON(), R"({"a":"1"})");
}

TEST(QxDataRequest, HeldListsAndNestedMapsShowLaterChanges) {
    auto list = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"p1"});
    QxDataRequest inner;
    inner.AddNumber("change", int64_t{-5000});
    QxDataRequest r;
    r.AddStringList("players", list);
    r.AddQxDataRequest("jsonData", inner);
    list->push_back("p2");
    inner.AddString("log", "late");
    EXPECT_EQ(r.JSON(), R"({"players":["p1","p2"],"jsonData":{"change":-5000,"log":"late"}})");
}

TEST(QxDataRequest, ListOfNestedMapsAndNothingForJsonText) {
    QxDataRequest a, b, r;
    a.AddString("transactionId", "t1");
    b.AddString("transactionId", "t2");
    r.AddQxDataRequestList("transactions", {a, b});
    // This call adds no member at all, so the expected text lacks the key.
    r.AddJSONStringAsObject("ignored", R"({"x":1})");
    EXPECT_EQ(r.JSON(), R"({"transactions":[{"transactionId":"t1"},{"transactionId":"t2"}]})");
}

TEST(QxDataRequest, AMapCannotHoldItself) {
    QxDataRequest a;
    // A map inside itself would give JSON() no end to write, so the add is refused, both directly
    // and through a list.
    EXPECT_THROW(a.AddQxDataRequest("self", a), krvo::Error);
    EXPECT_THROW(a.AddQxDataRequestList("selves", {a}), krvo::Error);
    EXPECT_EQ(a.JSON(), "{}");
}

}  // namespace
