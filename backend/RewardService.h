// The backend side of the rewarded-ad rewards: claims the reward of the n-th ad of a cycle.
// Single instance made on first use, kept for the whole run (not registered). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/PackageData.h"
#include "backend/QorvexRecord.h"

namespace krvo {

class RewardService : public BaseServiceManager {
public:
    struct RewardPackage {
        int32_t current = 0;
        std::vector<PackageData> packages;

        static constexpr auto Fields() {
            return std::tuple{RecordField("current", &RewardPackage::current),
                              RecordField("packages", &RewardPackage::packages)};
        }
    };

    [[nodiscard]] static RewardService& Instance();

    void ClaimRewardChip(int32_t count, std::function<void(const RewardPackage&)> callback,
                         ErrorCallback errorCallback);
};

}  // namespace krvo
