/*
 * LevelInfoData is the shared state: Get replaces it with the backend's answer, Claim adds the
 * claimed tier to it, and HasClaimed and HasAnyClaim only read it. The claim state thus follows a
 * successful claim without another fetch.
 */
#include "backend/LevelService.h"

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"
#include "platform/engine/RunScope.h"

namespace krvo {

LevelService& LevelService::Instance() {
    static engine::RunLocal<LevelService> instance;
    return instance.Get();
}

void LevelService::Get(std::function<void(const LevelInfo&)> callback,
                       ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_level_get request;
    SendRequest(
        request,
        [this, callback](const QorvexResponse& response) {
            LevelInfoData = ReplyReader::Read<LevelInfo>(ScriptData(response), "levelData");
            if (callback)
                callback(*LevelInfoData);
        },
        std::move(errorCallback));
}

void LevelService::Claim(const std::string& levelId,
                         std::function<void(const std::vector<PackageData>&)> callback,
                         ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_level_claim request;
    request.set_levelId(levelId);
    SendRequest(
        request,
        [this, levelId, callback](const QorvexResponse& response) {
            auto packages =
                ReplyReader::Read<std::vector<PackageData>>(ScriptData(response), "packages");
            // A claim can succeed before any Get has; the empty record gives its tier a place to
            // be noted.
            if (!LevelInfoData)
                LevelInfoData = LevelInfo{};
            // The entries are a plain list, so this check keeps a tier claimed twice from being
            // added twice.
            if (!HasClaimed(levelId))
                LevelInfoData->claimeds.entries.emplace_back(levelId, true);
            if (callback)
                callback(packages);
        },
        std::move(errorCallback));
}

bool LevelService::HasClaimed(const std::string& levelId) const {
    // Only the key counts: an entry whose value is false is still a claimed tier.
    return LevelInfoData && LevelInfoData->claimeds.Find(levelId) != nullptr;
}

bool LevelService::HasAnyClaim() const {
    if (!LevelInfoData)
        return false;
    const auto& config = ConfigManager::Instance().LevelConfig();
    if (!config)
        return false;
    int32_t level = AccountManager::Instance().MyAccount.experience.level;
    // A tier counts once the level reaches its level_max. At level 12 with tiers ending at 5, 10
    // and 15 and only the first claimed, the second gives true; with both claimed, the third is
    // not reached and the result is false.
    for (const auto& tier : config->levels)
        if (level >= tier.level_max && !HasClaimed(tier.id))
            return true;
    return false;
}

void LevelService::InitService(InitCallback callback) {
    Get(
        [callback](const LevelInfo&) {
            if (callback)
                callback(true);
        },
        [callback](const std::string&) {
            if (callback)
                callback(false);
        });
}

}  // namespace krvo
