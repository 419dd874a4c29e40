/*
 * Runs each listed GooglePlayHelper call and expects a krvo::Error with one fixed text. The calls
 * sit in a table of names and lambdas, so a single loop makes the same check on them and names the
 * one that fails. Calls that take a callback share one flag, which must still be false at the end:
 * a refusal is told by the exception alone.
 */
#include "foundation/GooglePlayHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/Error.h"

namespace {

using krvo::GooglePlayHelper;

TEST(GooglePlayHelperTest, EveryUseRefusesWhileTheServiceIsOff) {
    bool calledBack = false;
    const std::vector<GooglePlayHelper::UserProfile> users{{"a"}, {"b"}};
    // Results are cast to void because only the throw matters. A new helper method needs its own
    // row here to be covered.
    const std::vector<std::pair<std::string, std::function<void()>>> uses = {
        {"MyId",
         [] {
             (void)GooglePlayHelper::MyId();
         }},
        {"IsAuthenticated",
         [] {
             (void)GooglePlayHelper::IsAuthenticated();
         }},
        {"Login",
         [&] {
             GooglePlayHelper::Login([&](bool) { calledBack = true; });
         }},
        {"PostScore",
         [&] {
             GooglePlayHelper::PostScore("board", 10, [&](bool) { calledBack = true; });
         }},
        {"ShowLeaderboard(id)",
         [] {
             GooglePlayHelper::ShowLeaderboard("board");
         }},
        {"ShowLeaderboard",
         [] {
             GooglePlayHelper::ShowLeaderboard();
         }},
        {"ShowAchievement",
         [] {
             GooglePlayHelper::ShowAchievement();
         }},
        {"ReportAchievement",
         [] {
             GooglePlayHelper::ReportAchievement("a", 100.0);
         }},
        {"GetPlayerScores",
         [&] {
             GooglePlayHelper::GetPlayerScores(
                 "board", 10, [&](std::string, std::vector<GooglePlayHelper::PlayerScore>) {
                     calledBack = true;
                 });
         }},
        {"FindUser",
         [&] {
             (void)GooglePlayHelper::FindUser(users, "b");
         }},
    };
    for (const auto& [name, use] : uses) {
        // Twice: the refusal is not a one-off that later uses slip past.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                use();
                // Reached only when the call returned normally. An exception of another type isn't
                // caught here and fails the whole test, leaving the remaining rows untried.
                ADD_FAILURE() << name << " did not refuse";
            } catch (const krvo::Error& e) {
                EXPECT_STREQ(e.what(), "Enable Google Play!!!") << name;
            }
        }
    }
    EXPECT_FALSE(calledBack);
}

}  // namespace
