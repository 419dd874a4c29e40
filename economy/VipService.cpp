/*
 * Keeps the player's VIP record as last received and answers claim questions from that copy. Get
 * replaces VipData with each reply, Claim asks for a reward and marks it in the local record, and
 * InitService is a Get reduced to a success flag. CanClaim compares levels alone, so a caller
 * deciding whether a reward is still open must ask HasClaimed too.
 */
#include "economy/VipService.h"

#include "backend/ConfigManager.h"
#include "backend/MyQorvex.h"
#include "backend/ReplyReader.h"
#include "platform/engine/RunScope.h"

namespace krvo {

VipService& VipService::Instance() {
    static engine::RunLocal<VipService> instance;
    return instance.Get();
}

void VipService::InitService(InitCallback callback) {
    Get(
        [callback](const Vip&) {
            if (callback)
                callback(true);
        },
        [callback](const std::string&) {
            if (callback)
                callback(false);
        });
}

void VipService::Get(std::function<void(const Vip&)> callback, ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_vip_get request;
    SendRequest(
        request,
        [this, callback](const QorvexResponse& response) {
            VipData = ReplyReader::Read<Vip>(ScriptData(response), "vipData");
            if (callback)
                callback(*VipData);
        },
        std::move(errorCallback));
}

void VipService::Claim(const std::string& vipId,
                       std::function<void(const std::vector<PackageData>&)> callback,
                       ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_vip_claim request;
    request.set_vipId(vipId);
    SendRequest(
        request,
        [this, vipId, callback](const QorvexResponse& response) {
            auto packages =
                ReplyReader::Read<std::vector<PackageData>>(ScriptData(response), "packages");
            // Marks the reward locally so that HasClaimed is true without another vip_get. The
            // test keeps a repeated claim from adding a second entry; with no record loaded
            // nothing is marked.
            if (VipData && !HasClaimed(vipId))
                VipData->claimeds.entries.emplace_back(vipId, true);
            if (callback)
                callback(packages);
        },
        std::move(errorCallback));
}

bool VipService::HasClaimed(const std::string& vipId) const {
    // The presence of the id is enough; the bool stored with it is not read.
    return VipData && VipData->claimeds.Find(vipId) != nullptr;
}

// A player at level 3 passes for a bonus of level 2 even after claiming it. False without a record
// or for an unknown id.
bool VipService::CanClaim(const std::string& vipId) const {
    const VipConfig::VipBonusData* bonus = GetVipBonusById(vipId);
    return VipData && bonus != nullptr && VipData->vipLevel >= bonus->vipLevel;
}

const VipConfig::VipBonusData* VipService::GetVipBonusById(const std::string& vipId) {
    const auto& config = ConfigManager::Instance().VipConfig();
    if (!config)
        return nullptr;
    for (const auto& bonus : config->vipBonus)
        if (bonus.id == vipId)
            return &bonus;
    return nullptr;
}

}  // namespace krvo
