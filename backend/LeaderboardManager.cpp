/*
 * All four rankings share one path: a public getter picks the code and the matching Kept member,
 * GetKept stores the result there, and GetLoaderboard does the request and the reading. Calling
 * GetLoaderboard directly leaves the kept rankings as they are.
 */
#include "backend/LeaderboardManager.h"

#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"
#include "platform/engine/RunScope.h"

namespace krvo {

LeaderboardManager& LeaderboardManager::Instance() {
    static engine::RunLocal<LeaderboardManager> instance;
    return instance.Get();
}

void LeaderboardManager::GetLoaderboard(const std::string& leaderboardCode, Callback callback,
                                        ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_leaderboard_get request;
    request.set_leaderboardId(leaderboardCode);
    SendRequest(
        request,
        [callback](const QorvexResponse& response) {
            QxData data = ScriptData(response);
            auto rows = ReplyReader::Read<Rows>(data, "leaderboards");
            // Read as optional because the answer may lack a place for the player; callers must be
            // ready for an empty one.
            auto mine = ReplyReader::ReadOptional<Leaderboard>(data, "myRanking");
            if (callback)
                callback(rows, mine);
        },
        std::move(errorCallback));
}

void LeaderboardManager::GetKept(const char* code, Kept& kept, Callback callback,
                                 ErrorCallback errorCallback) {
    // kept is captured by reference and written when the answer comes, so it must be a member such
    // as _chip, not a local of the caller. A failed request goes to errorCallback and leaves the
    // earlier result in place.
    GetLoaderboard(
        code,
        [&kept, callback](const Rows& rows, const std::optional<Leaderboard>& mine) {
            kept.rows = rows;
            kept.mine = mine;
            if (callback)
                callback(kept.rows, kept.mine);
        },
        std::move(errorCallback));
}

void LeaderboardManager::GetChipRank(Callback callback, ErrorCallback errorCallback) {
    GetKept(CHIP_RANK, _chip, std::move(callback), std::move(errorCallback));
}

void LeaderboardManager::GetGiftRank(Callback callback, ErrorCallback errorCallback) {
    GetKept(GIFT_RANK, _gift, std::move(callback), std::move(errorCallback));
}

void LeaderboardManager::GetGemRank(Callback callback, ErrorCallback errorCallback) {
    GetKept(GEM_RANK, _gem, std::move(callback), std::move(errorCallback));
}

void LeaderboardManager::GetEloRank(Callback callback, ErrorCallback errorCallback) {
    GetKept(ELO_RANK, _elo, std::move(callback), std::move(errorCallback));
}

// Only the chip ranking is needed to report success; the other three stay empty until their own
// getter is called.
void LeaderboardManager::InitService(InitCallback callback) {
    GetChipRank(
        [callback](const Rows&, const std::optional<Leaderboard>&) {
            if (callback)
                callback(true);
        },
        [callback](const std::string&) {
            if (callback)
                callback(false);
        });
}

void LeaderboardManager::ResetService() {
    BaseServiceManager::ResetService();
    // Clears the rows and the player's own place together, so the next account does not see the
    // ranks of the one before.
    _chip = {};
    _gift = {};
    _gem = {};
    _elo = {};
}

}  // namespace krvo
