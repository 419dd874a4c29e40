#include "backend/LeaderboardManager.h"

#include "backend/MyQorvex.h"

namespace krvo {

LeaderboardManager& LeaderboardManager::Instance() {
    static LeaderboardManager instance;
    return instance;
}

void LeaderboardManager::InitService(InitCallback callback) {
    MyQorvex::LogEventRequest_leaderboard_get request;
    request.set_leaderboardId(CHIP_RANK);
    SendRequest(
        request, [callback](const QorvexResponse&) { callback(true); },
        [callback](const std::string&) { callback(false); });
}

}  // namespace krvo
