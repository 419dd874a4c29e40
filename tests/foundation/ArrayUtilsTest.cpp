/*
 * Checks that ArrayUtils::Compare() takes pointers to two lists and compares them by length, order
 * and element value, with absent elements allowed.
 */
#include "foundation/ArrayUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using krvo::ArrayUtils;

TEST(ArrayUtilsTest, CompareValues) {
    using List = std::vector<int>;
    const List empty;
    const List a{1, 2, 3};
    const List same{1, 2, 3};
    const List other{1, 2, 4};
    const List shorter{1, 2};
    struct Case {
        const List* first;
        const List* second;
        bool expected;
    };
    // A null list equals nothing, not even another null, while two empty lists are equal.
    // Different lengths are tried both ways round, so neither side may be read past its end.
    const Case cases[] = {
        {nullptr, nullptr, false}, {&a, nullptr, false},  {nullptr, &a, false},
        {&empty, &empty, true},    {&a, &same, true},     {&a, &a, true},
        {&a, &other, false},       {&a, &shorter, false}, {&shorter, &a, false},
        {&empty, &a, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArrayUtils::Compare(c.first, c.second), c.expected);
    }
}

TEST(ArrayUtilsTest, AbsentElementsAreEqualToEachOther) {
    using List = std::vector<std::optional<std::string>>;
    const List a{std::nullopt, "x"};
    const List b{std::nullopt, "x"};
    // An absent string and an empty one are different values.
    const List c{"", "x"};
    EXPECT_TRUE(ArrayUtils::Compare(&a, &b));
    EXPECT_FALSE(ArrayUtils::Compare(&a, &c));

    using Pointers = std::vector<std::shared_ptr<int>>;
    const Pointers nulls{nullptr, nullptr};
    const Pointers alsoNulls{nullptr, nullptr};
    EXPECT_TRUE(ArrayUtils::Compare(&nulls, &alsoNulls));
}

TEST(ArrayUtilsTest, ElementEqualityNotIdentity) {
    // The strings are separate objects with equal text, so a comparison of addresses would fail
    // here.
    const std::vector<std::string> a{"chip", "gem"};
    const std::vector<std::string> b{std::string("chi") + "p", "gem"};
    EXPECT_TRUE(ArrayUtils::Compare(&a, &b));
}

}  // namespace
