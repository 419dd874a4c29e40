/*
 * Every operation calls RequireEnabled first, which throws while ENABLED is false, so neither the
 * placeholder results nor the search in FindUser is reached. FindUser is the one operation with
 * real work behind that check.
 */
#include "foundation/GooglePlayHelper.h"

#include "foundation/Error.h"

namespace krvo {

void GooglePlayHelper::RequireEnabled() {
    // ENABLED is a compile-time constant, so the outcome is fixed for a build and cannot be
    // changed at run time.
    if (!ENABLED) {
        throw Error("Enable Google Play!!!");
    }
}

std::string GooglePlayHelper::MyId() {
    RequireEnabled();
    return "";
}

bool GooglePlayHelper::IsAuthenticated() {
    RequireEnabled();
    return false;
}

void GooglePlayHelper::Login(const LoginCallback&) {
    RequireEnabled();
}

void GooglePlayHelper::PostScore(std::string_view, int64_t, const PostScoreCallback&) {
    RequireEnabled();
}

void GooglePlayHelper::ShowLeaderboard(std::string_view) {
    RequireEnabled();
}

void GooglePlayHelper::ShowLeaderboard() {
    RequireEnabled();
}

void GooglePlayHelper::ShowAchievement() {
    RequireEnabled();
}

void GooglePlayHelper::ReportAchievement(std::string_view, double) {
    RequireEnabled();
}

void GooglePlayHelper::GetPlayerScores(std::string_view, int32_t, const PlayerScoresCallback&) {
    RequireEnabled();
}

const GooglePlayHelper::UserProfile* GooglePlayHelper::FindUser(
    const std::vector<UserProfile>& users, std::string_view userId) {
    RequireEnabled();
    for (const UserProfile& user : users) {
        if (user.id == userId) {
            // This points at an element of the caller's vector, so it is valid only until that
            // vector is destroyed or reallocates.
            return &user;
        }
    }
    return nullptr;
}

}  // namespace krvo
