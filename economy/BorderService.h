// The avatar borders the player owns and wears: loads the equipped border at login as a
// required service ("border_user_get", reply "borderId") and sets it on the signed-in account,
// lists the owned borders a page at a time and equips one. The border store completes it.
// Single instance made on first use, kept for the whole run. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <tuple>

#include "backend/BaseServiceManager.h"
#include "backend/QorvexHelper.h"
#include "backend/QorvexRecord.h"

namespace krvo {

class BorderService : public BaseServiceManager, public IRequireService {
public:
    static constexpr const char* NORMAL = "NORMAL";
    static constexpr const char* RARE = "RARE";
    static constexpr const char* SUPER_RARE = "SUPER_RARE";
    static constexpr const char* VIP = "VIP";
    static constexpr const char* EVENT = "EVENT";

    struct OwnerBorder {
        std::string borderId;
        std::string borderType;
        std::string userId;

        static constexpr auto Fields() {
            return std::tuple{RecordField("borderId", &OwnerBorder::borderId),
                              RecordField("borderType", &OwnerBorder::borderType),
                              RecordField("userId", &OwnerBorder::userId)};
        }
    };
    using OwnerBorderPage = QorvexHelper::Pagination<OwnerBorder>;

    [[nodiscard]] static BorderService& Instance();
    void InitService(InitCallback callback) override;
    void ResetService() override {}

    // Pages are numbered from 0 ("border_owner_gets").
    void GetOwnerBorders(int32_t page, int32_t limit,
                         std::function<void(const OwnerBorderPage&)> callback,
                         ErrorCallback errorCallback);
    // On success the signed-in account wears the border, then callback.
    void EquipUserBorder(const std::string& borderId, std::function<void()> callback,
                         ErrorCallback errorCallback);
};

}  // namespace krvo
