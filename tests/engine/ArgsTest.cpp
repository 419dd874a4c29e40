/*
 * Checks a keyed bag of values of mixed types: the order of its keys, how text is stored, and what
 * a read does when the key is absent or holds another type. Get throws an engine::Error with an
 * exact message, while TryGet gives null and GetOr gives the fallback. Each test builds its own
 * Args, so they share no state.
 */
#include "platform/engine/Args.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Args;

TEST(ArgsTest, SetIsChainableAndKeepsFirstSetOrder) {
    Args args;
    args.Set("title", "Hello").Set("count", 3).Set("ratio", 0.5f).Set("count", 4);
    EXPECT_EQ(args.Size(), 3u);
    EXPECT_EQ(args.Keys(), (std::vector<std::string>{"title", "count", "ratio"}));
    // The second Set of "count" replaces 3 with 4 but keeps its place, so four calls leave three
    // keys.
    EXPECT_EQ(args.Get<int>("count"), 4);
    EXPECT_FLOAT_EQ(args.Get<float>("ratio"), 0.5f);
}

TEST(ArgsTest, TextIsStoredAsOwnedString) {
    Args args;
    {
        std::string temporary = "built at run time";
        args.Set("a", temporary.c_str());
        args.Set("b", std::string_view(temporary));
        // Overwrites the source text, and the block then frees it, so a stored pointer or view
        // could not pass the checks below.
        temporary.assign(temporary.size(), 'x');
    }
    args.Set("c", "literal");
    EXPECT_EQ(args.Get<std::string>("a"), "built at run time");
    EXPECT_EQ(args.Get<std::string>("b"), "built at run time");
    EXPECT_EQ(args.Get<std::string>("c"), "literal");
    // A literal is held as std::string too, so asking for the pointer type finds nothing.
    EXPECT_EQ(args.TryGet<const char*>("c"), nullptr);
}

TEST(ArgsTest, GetFailsWithMessageNamingKeyAndTypes) {
    Args args;
    args.Set("count", 3).Set("name", "Ana").Set("total", int64_t{9});
    struct Case {
        std::function<void()> read;
        std::string message;
    };
    // The messages are compared whole, type names included. The last one expects int64_t to be
    // long, as on 64-bit Linux.
    const std::vector<Case> cases = {
        {[&] { (void)args.Get<int>("missing"); }, "Args: key 'missing' missing"},
        {[&] { (void)args.Get<std::string>("count"); },
         "Args: key 'count' holds int, not std::string"},
        {[&] { (void)args.Get<int>("name"); }, "Args: key 'name' holds std::string, not int"},
        {[&] { (void)args.Get<int32_t>("total"); }, "Args: key 'total' holds long, not int"},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            // Reached only when the read did not throw; the loop still goes on to the other cases.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const engine::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(ArgsTest, GetOrAndTryGetFallBackOnMissingOrOtherType) {
    Args args;
    args.Set("count", 3).Set("name", "Ana");
    EXPECT_EQ(args.GetOr("count", 0), 3);
    EXPECT_EQ(args.GetOr("absent", 5), 5);
    EXPECT_EQ(args.GetOr("name", 5), 5);
    // A literal fallback reads the stored std::string, matching how Set keeps text.
    EXPECT_EQ(args.GetOr("name", "none"), "Ana");
    EXPECT_EQ(args.GetOr("absent", "none"), "none");
    ASSERT_NE(args.TryGet<int>("count"), nullptr);
    EXPECT_EQ(*args.TryGet<int>("count"), 3);
    EXPECT_EQ(args.TryGet<float>("count"), nullptr);
    EXPECT_EQ(args.TryGet<int>("absent"), nullptr);
}

TEST(ArgsTest, RemoveDropsOnlyThatKey) {
    Args args;
    args.Set("a", 1).Set("b", 2).Set("c", 3);
    EXPECT_TRUE(args.Remove("b"));
    EXPECT_FALSE(args.Remove("b"));
    EXPECT_FALSE(args.Has("b"));
    EXPECT_EQ(args.Keys(), (std::vector<std::string>{"a", "c"}));
    args.Set("b", 4);
    // A removed key loses its place, so setting it again puts it last.
    EXPECT_EQ(args.Keys(), (std::vector<std::string>{"a", "c", "b"}));
}

TEST(ArgsTest, CopiesAreIndependent) {
    Args original;
    original.Set("list", std::vector<int>{1, 2});
    Args copy = original;
    // Replacing the list in the copy must leave the original's {1, 2} alone.
    copy.Set("list", std::vector<int>{9});
    EXPECT_EQ(original.Get<std::vector<int>>("list"), (std::vector<int>{1, 2}));
    EXPECT_EQ(copy.Get<std::vector<int>>("list"), (std::vector<int>{9}));
}

}  // namespace
