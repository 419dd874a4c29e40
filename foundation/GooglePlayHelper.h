// The app's side of the store games service (sign-in, leaderboards, achievements). The service
// is switched off in this app, so the class refuses to start: every use throws krvo::Error
// "Enable Google Play!!!". Behind that refusal each operation is an empty stub that never calls
// back. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace krvo {

class GooglePlayHelper {
public:
    GooglePlayHelper() = delete;

    // The games service is switched off in this app; the class must not start without it.
    static constexpr bool ENABLED = false;

    struct UserProfile {
        std::string id;
    };

    struct ScoreRecord {
        std::string leaderboardId;
        int64_t value = 0;
    };

    struct PlayerScore {
        PlayerScore(UserProfile user, ScoreRecord score)
            : User(std::move(user)), Score(std::move(score)) {}
        UserProfile User;
        ScoreRecord Score;
    };

    using LoginCallback = std::function<void(bool)>;
    using PostScoreCallback = std::function<void(bool)>;
    using PlayerScoresCallback = std::function<void(std::string, std::vector<PlayerScore>)>;

    [[nodiscard]] static std::string MyId();
    [[nodiscard]] static bool IsAuthenticated();
    static void Login(const LoginCallback& callback);
    static void PostScore(std::string_view leaderboardId, int64_t score,
                          const PostScoreCallback& callback);
    static void ShowLeaderboard(std::string_view leadboardId);
    static void ShowLeaderboard();
    static void ShowAchievement();
    static void ReportAchievement(std::string_view achievementId, double progress);
    static void GetPlayerScores(std::string_view leaderboardId, int32_t rowCount,
                                const PlayerScoresCallback& callback);
    // The first profile whose id equals userId, pointing into users; null when none does.
    [[nodiscard]] static const UserProfile* FindUser(const std::vector<UserProfile>& users,
                                                     std::string_view userId);

private:
    static void RequireEnabled();
};

}  // namespace krvo
