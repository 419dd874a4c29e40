/*
 * Version texts are compared piece by piece between the dots, as numbers and not as text, with a
 * missing or unreadable piece counting as 0. The table fixes the exact results 1, 0 and -1, and
 * NewVersion is checked to be true only for a strictly higher version.
 */
#include "foundation/VersionUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

using krvo::VersionUtils;

// The optional keeps an absent version apart from an empty one: absent ranks below empty, and two
// absent ones are equal.
struct VersionCase {
    std::optional<std::string_view> newVersion;
    std::optional<std::string_view> oldVersion;
    int32_t expected;
};

TEST(VersionUtilsTest, CompareVersion) {
    const VersionCase cases[] = {
        {"1.0.10", "1.0.9", 1},
        {"1.0.9", "1.0.10", -1},
        {"2.0", "2.0.0", 0},
        {"2.0.0", "2.0", 0},
        {"1.2", "1.2", 0},
        {"1.10", "1.9", 1},
        {"1.0.1", "1.0", 1},
        {"1.0", "1.0.1", -1},
        {"1.x", "1.0", 0},  // not a whole number: 0
        {"1.x", "1.1", -1},
        {"1..2", "1.0.2", 0},  // empty piece kept, reads as 0
        {"1.2.", "1.2", 0},
        {"10", "9", 1},
        {"1.2147483648", "1.0", 0},  // beyond 32 bits: not a whole number
        {"1. 3", "1.2", 1},          // white space around a number is allowed
        {"1.+3", "1.2", 1},
        {"1.-3", "1.0", -1},
        {"1.0", "", 1},
        {"", "1.0", -1},
        {"", "", 0},
        {std::nullopt, "", -1},
        {"", std::nullopt, 1},
        {std::nullopt, std::nullopt, 0},
        {"1.0", std::nullopt, 1},
        {std::nullopt, "1.0", -1},
    };
    for (const VersionCase& c : cases) {
        // An absent value has no text to print, so the message needs a substitute.
        EXPECT_EQ(VersionUtils::CompareVersion(c.newVersion, c.oldVersion), c.expected)
            << c.newVersion.value_or("<absent>") << " vs " << c.oldVersion.value_or("<absent>");
    }
}

TEST(VersionUtilsTest, NewVersionOnlyWhenHigher) {
    EXPECT_TRUE(VersionUtils::NewVersion("1.0.10", "1.0.9"));
    EXPECT_FALSE(VersionUtils::NewVersion("1.0.9", "1.0.9"));
    EXPECT_FALSE(VersionUtils::NewVersion("1.0.8", "1.0.9"));
    EXPECT_FALSE(VersionUtils::NewVersion("", "1.0"));
    EXPECT_TRUE(VersionUtils::NewVersion("1.0", ""));
    // A std::string is accepted as well as a literal.
    std::string remote = "3.1";
    EXPECT_TRUE(VersionUtils::NewVersion(remote, "3.0.9"));
}

}  // namespace
