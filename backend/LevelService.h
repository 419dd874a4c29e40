// The level tiers the player has claimed, and claiming a tier's rewards. A required service (it
// loads the claimed tiers at login). Single instance made on first use, kept for the whole run;
// LevelInfoData belongs to it and survives logouts. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/PackageData.h"
#include "backend/QorvexRecord.h"

namespace krvo {

class LevelService : public BaseServiceManager, public IRequireService {
public:
    struct LevelInfo {
        ObjectMap<bool> claimeds;  // a tier is claimed when its id is a key

        static constexpr auto Fields() {
            return std::tuple{RecordField("claimeds", &LevelInfo::claimeds)};
        }
    };

    [[nodiscard]] static LevelService& Instance();

    std::optional<LevelInfo> LevelInfoData;

    void Get(std::function<void(const LevelInfo&)> callback, ErrorCallback errorCallback);
    void Claim(const std::string& levelId,
               std::function<void(const std::vector<PackageData>&)> callback,
               ErrorCallback errorCallback);

    [[nodiscard]] bool HasClaimed(const std::string& levelId) const;
    // Some configured tier is reached by the player's level and not claimed; false before the
    // claimed tiers are loaded.
    [[nodiscard]] bool HasAnyClaim() const;

    void InitService(InitCallback callback) override;
    void ResetService() override {}
};

}  // namespace krvo
