// The remote configuration: fetched from the web service once it is reachable and kept for the
// whole run. Every screen and service reads the record it needs from here when it needs it.
// A configuration is taken as a whole or not at all: when any of its eleven records is missing
// or cannot be read, the load fails with INVALID_CONFIG (the reason goes to the error log) and
// the records held before stay. Single instance made on first use; the records belong to it and
// are replaced by the next successful load. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "backend/AppConfig.h"
#include "backend/BaseServiceManager.h"
#include "backend/ConfigRecords.h"
#include "platform/engine/Event.h"
#include "platform/engine/RunScope.h"

namespace krvo {

class ConfigManager : public BaseServiceManager {
public:
    static constexpr const char* MAINTENANCE_SHORT_CODE = "MaintenanceConfig";
    static constexpr const char* INVALID_CONFIG = "invalid_config";

    [[nodiscard]] static ConfigManager& Instance();

    // Empty before the first successful load.
    [[nodiscard]] const std::optional<krvo::InGameGiftConfig>& InGameGiftConfig() const {
        return _records.ingameGift;
    }
    [[nodiscard]] const std::optional<AppConfig>& App() const { return _records.app; }
    [[nodiscard]] const std::optional<RealtimeConfig>& Realtime() const {
        return _records.realtime;
    }
    [[nodiscard]] const std::optional<VersionConfig>& Version() const { return _records.version; }
    [[nodiscard]] const std::optional<CommonBonusConfig>& BonusConfig() const {
        return _records.bonus;
    }
    [[nodiscard]] const std::optional<krvo::GlobalChatConfig>& GlobalChatConfig() const {
        return _records.globalChat;
    }
    [[nodiscard]] const std::optional<krvo::LevelConfig>& LevelConfig() const {
        return _records.level;
    }
    [[nodiscard]] const std::optional<LuckyTicketConfigRecord>& LuckyTicketConfig() const {
        return _records.luckyTicket;
    }
    [[nodiscard]] const std::optional<SaveMoneyConfig>& saveMoneyConfig() const {
        return _records.saveMoney;
    }
    [[nodiscard]] const std::optional<krvo::VipConfig>& VipConfig() const { return _records.vip; }
    [[nodiscard]] const std::optional<AssetBundleConfig>& assetBundleConfig() const {
        return _records.assetBundle;
    }

    // Raised after each successful load.
    engine::Event<> LoadConfigCompleteHandler;

    void GetConfigs(std::function<void()> callback, ErrorCallback errorCallback);
    // The record is passed on, not kept.
    void CheckMaintenance(std::function<void(const MaintenanceConfig&)> callback,
                          ErrorCallback errorCallback);

    // The records of one configuration reply's "scriptData", read in reply-key order; throws
    // krvo::Error naming the first record or member that cannot be read.
    struct Records {
        std::optional<krvo::InGameGiftConfig> ingameGift;
        std::optional<AppConfig> app;
        std::optional<RealtimeConfig> realtime;
        std::optional<VersionConfig> version;
        std::optional<CommonBonusConfig> bonus;
        std::optional<krvo::GlobalChatConfig> globalChat;
        std::optional<krvo::LevelConfig> level;
        std::optional<LuckyTicketConfigRecord> luckyTicket;
        std::optional<SaveMoneyConfig> saveMoney;
        std::optional<krvo::VipConfig> vip;
        std::optional<AssetBundleConfig> assetBundle;
    };
    [[nodiscard]] static Records ReadRecords(const Json& scriptData);

private:
    friend class engine::RunLocal<ConfigManager>;
    ConfigManager() = default;

    Records _records;
};

}  // namespace krvo
