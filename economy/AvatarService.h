// The player's avatar: its look and the gem price of a new random one ("avatar_get", loaded at
// login as a required service), and the renewal ("avatar_new"), which the backend charges. The
// last answer is kept as AvatarInfoData. Required but not registered: no ticks, no reset at
// logout. Single instance made on first use, kept for the whole run. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>

#include "backend/Account.h"
#include "backend/BaseServiceManager.h"
#include "backend/QorvexRecord.h"

namespace krvo {

class AvatarService : public BaseServiceManager, public IRequireService {
public:
    struct AvatarInfo {
        int64_t cost = 0;  // gems
        Account::Skin skin;

        static constexpr auto Fields() {
            return std::tuple{RecordField("cost", &AvatarInfo::cost),
                              RecordField("skin", &AvatarInfo::skin)};
        }
    };
    using InfoCallback = std::function<void(const AvatarInfo&)>;

    [[nodiscard]] static AvatarService& Instance();
    // Loads at login as a required service: true once loaded, false when the load fails.
    void InitService(InitCallback callback) override;
    void ResetService() override {}

    // Each success keeps its answer as AvatarInfoData before the callback.
    void GetAvatarInfo(InfoCallback callback, ErrorCallback errorCallback);
    void Renew(InfoCallback callback, ErrorCallback errorCallback);

    // None until the first answer.
    std::optional<AvatarInfo> AvatarInfoData;

private:
    void Send(QorvexRequest& request, InfoCallback callback, ErrorCallback errorCallback);
};

}  // namespace krvo
