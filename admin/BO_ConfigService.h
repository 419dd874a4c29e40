// The console's own copy of the remote configuration: after a staff login it asks the backend
// once for the whole client configuration and keeps the nine records the console holds (the
// sale-off tool reads the shop ids). A load is taken as a whole: when one of the nine records is
// missing or cannot be read, the load fails with INVALID_CONFIG and the records held before
// stay. Single instance made on first use, kept for the whole run (not registered); the records
// belong to it. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/AppConfig.h"
#include "backend/BaseServiceManager.h"
#include "backend/ConfigRecords.h"
#include "backend/QorvexRecord.h"
#include "platform/engine/RunScope.h"

namespace krvo {

class BO_ConfigService : public BaseServiceManager {
public:
    static constexpr const char* INVALID_CONFIG = "invalid_config";

    using GlobalChatConfig = krvo::GlobalChatConfig;
    struct LevelConfig {
        struct Level {
            std::string id;
            int32_t level_max = 0;
            std::string name;

            static constexpr auto Fields() {
                return std::tuple{RecordField("id", &Level::id),
                                  RecordField("level_max", &Level::level_max),
                                  RecordField("name", &Level::name)};
            }
        };
        std::vector<Level> levels;

        static constexpr auto Fields() {
            return std::tuple{RecordField("levels", &LevelConfig::levels)};
        }
    };
    struct ShopConfig {
        struct ChipShop {
            std::string id;

            static constexpr auto Fields() { return std::tuple{RecordField("id", &ChipShop::id)}; }
        };
        struct GemShop {
            std::string id;

            static constexpr auto Fields() { return std::tuple{RecordField("id", &GemShop::id)}; }
        };
        std::vector<ChipShop> shops;    // the chip shop's packs, in the server's order
        std::vector<GemShop> gemShops;  // the gem shop's packs

        static constexpr auto Fields() {
            return std::tuple{RecordField("shops", &ShopConfig::shops),
                              RecordField("gemShops", &ShopConfig::gemShops)};
        }
    };

    [[nodiscard]] static BO_ConfigService& Instance();

    // Empty until the first successful load.
    std::optional<krvo::InGameGiftConfig> InGameGiftConfig;
    std::optional<AppConfig> AppConf;
    std::optional<RealtimeConfig> RealtimeConf;
    std::optional<VersionConfig> VersionConf;
    std::optional<CommonBonusConfig> BonusConfig;
    std::optional<GlobalChatConfig> GlobalChatConf;
    std::optional<LevelConfig> LevelConf;
    std::optional<LuckyTicketConfigRecord> LuckyTicketConfig;
    std::optional<ShopConfig> ShopConf;

    // The built-in configuration request without a short code (the whole configuration).
    void GetConfigs(std::function<void()> callback, ErrorCallback errorCallback);

private:
    friend class engine::RunLocal<BO_ConfigService>;
    BO_ConfigService() = default;
};

}  // namespace krvo
