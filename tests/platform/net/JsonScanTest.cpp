/*
 * Checks the JsonScan text scanners for nesting depth, a top-level string member and size limits,
 * with broken JSON among the inputs.
 */
#include "platform/net/JsonScan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::JsonScan;

TEST(JsonScanTest, DepthCountsNestingOutsideStrings) {
    struct Case {
        std::string text;
        size_t depth;
    };
    // The depth is the deepest point reached, not the final one: {"a":[{"b":[]}]} opens {, [, {, [
    // and gives 4. Closers without an opener do not go below zero, so "]]]][[" still gives 2.
    const Case cases[] = {
        {"", 0},
        {"42", 0},
        {"[]", 1},
        {R"({"a":[{"b":[]}]})", 4},
        {R"({"a":"[[[[{{{{"})", 1},
        {R"({"a":"\"[[[["})", 1},
        {"]]]][[", 2},  // not JSON: some answer, no failure
        {std::string(100000, '['), 100000},
        {R"(["unterminated [[[)", 1},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters so that the 100000-bracket case does not flood a failure message.
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(JsonScan::Depth(c.text), c.depth);
    }
}

TEST(JsonScanTest, TopLevelStringFindsOnlyTheTopLevelMember) {
    struct Case {
        std::string text;
        std::optional<std::string> id;
    };
    // A value that is not a string, or holds an escape, gives nothing. Text that breaks off after
    // the member was found still gives "r2".
    const Case cases[] = {
        {R"({"requestId":"r1","x":1})", "r1"},
        {R"({ "x" : {"requestId":"inner"} , "requestId" : "outer" })", "outer"},
        {R"({"x":"requestId","y":"no"})", std::nullopt},
        {R"({"requestId":7})", std::nullopt},
        {R"({"requestId":"with\"escape"})", std::nullopt},
        {R"({"requestId":)", std::nullopt},
        {R"({"a":[1,{"requestId":"deep"}],"requestId":"r2","b":{)", "r2"},
        {"not json", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonScan::TopLevelString(c.text, "requestId"), c.id);
    }
}

TEST(JsonScanTest, RefusalNamesTheLimitThatWasPassed) {
    // Both limits are inclusive: 5 bytes against 5 and depth 2 against 2 pass.
    EXPECT_FALSE(JsonScan::Refusal("[[1]]", 5, 2));
    EXPECT_NE(JsonScan::Refusal("[[1]]", 4, 2).value_or("").find("5 bytes"), std::string::npos);
    EXPECT_NE(JsonScan::Refusal("[[[1]]]", 100, 2).value_or("").find("deeper than 2"),
              std::string::npos);
}

}  // namespace
