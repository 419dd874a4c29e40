// The player's VIP record ("vip_get", loaded at login as a required service and again after
// each validated purchase) and the claim of each level's one-time reward. Single instance made
// on first use, kept for the whole run; VipData belongs to it and is replaced by each reply.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/ConfigRecords.h"
#include "backend/PackageData.h"
#include "backend/QorvexRecord.h"

namespace krvo {

class VipService : public BaseServiceManager, public IRequireService {
public:
    struct Vip {
        int32_t vipLevel = 0;
        int64_t currentVipPoint = 0, min = 0, max = 0;
        ObjectMap<bool> claimeds;
        float purchaseBonus = 0.0f, dailyBonus = 0.0f;
        bool vipSuport = false;

        static constexpr auto Fields() {
            return std::tuple{RecordField("vipLevel", &Vip::vipLevel),
                              RecordField("currentVipPoint", &Vip::currentVipPoint),
                              RecordField("min", &Vip::min),
                              RecordField("max", &Vip::max),
                              RecordField("claimeds", &Vip::claimeds),
                              RecordField("purchaseBonus", &Vip::purchaseBonus),
                              RecordField("dailyBonus", &Vip::dailyBonus),
                              RecordField("vipSuport", &Vip::vipSuport)};
        }
    };

    [[nodiscard]] static VipService& Instance();

    std::optional<Vip> VipData;

    void InitService(InitCallback callback) override;
    void ResetService() override {}

    void Get(std::function<void(const Vip&)> callback, ErrorCallback errorCallback);
    void Claim(const std::string& vipId,
               std::function<void(const std::vector<PackageData>&)> callback,
               ErrorCallback errorCallback);
    [[nodiscard]] bool HasClaimed(const std::string& vipId) const;
    [[nodiscard]] bool CanClaim(const std::string& vipId) const;
    // The configuration's first entry with that id, none when absent or not configured.
    [[nodiscard]] static const VipConfig::VipBonusData* GetVipBonusById(const std::string& vipId);
};

}  // namespace krvo
