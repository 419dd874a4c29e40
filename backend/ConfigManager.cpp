/*
 * Fetches the configuration, checks it while reading, and swaps it in as one piece. GetConfigs
 * reads the reply's script data with ReadRecords, which calls ReadKey once per record; the first
 * throw ends the read, is logged and reaches the caller as INVALID_CONFIG. CheckMaintenance sends
 * the same kind of request with a short code set and touches no stored state.
 */
#include "backend/ConfigManager.h"

#include "backend/QorvexRequest.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"

namespace krvo {
namespace {

// T is deduced from the target member, so the field passed in decides the record type for the key.
// A JSON null is refused like any other non-object: a null appConfig throws "appConfig: expected
// an object".
template <class T>
void ReadKey(const Json& scriptData, const char* key, std::optional<T>& out) {
    auto it = scriptData.find(key);
    if (it == scriptData.end())
        throw Error(std::string(key) + ": missing");
    if (!it->is_object())
        throw Error(std::string(key) + ": expected an object");
    out = ReadRecord<T>(*it, key);
}

}  // namespace

ConfigManager& ConfigManager::Instance() {
    static engine::RunLocal<ConfigManager> instance;
    return instance.Get();
}

ConfigManager::Records ConfigManager::ReadRecords(const Json& scriptData) {
    if (!scriptData.is_object())
        throw Error("scriptData: expected an object");
    // Filled locally: if saveMoneyConfig throws, the eight records read before it vanish with this
    // object and never mix with the stored ones.
    Records r;
    ReadKey(scriptData, "ingameGiftConfig", r.ingameGift);
    ReadKey(scriptData, "appConfig", r.app);
    ReadKey(scriptData, "realtimeConfig", r.realtime);
    ReadKey(scriptData, "versionConfig", r.version);
    ReadKey(scriptData, "bonusConfig", r.bonus);
    ReadKey(scriptData, "globalChatConfig", r.globalChat);
    ReadKey(scriptData, "levelConfig", r.level);
    ReadKey(scriptData, "luckyTicketConfig", r.luckyTicket);
    ReadKey(scriptData, "saveMoneyConfig", r.saveMoney);
    ReadKey(scriptData, "vipConfig", r.vip);
    ReadKey(scriptData, "assetBundleConfig", r.assetBundle);
    return r;
}

void ConfigManager::GetConfigs(std::function<void()> callback, ErrorCallback errorCallback) {
    QorvexRequest::ConfigRequest request;
    // Sends directly instead of through SendRequest, so that a reply that cannot be read is
    // answered with INVALID_CONFIG. Capturing this relies on the manager living for the whole run.
    request.Send([this, callback = std::move(callback),
                  errorCallback = std::move(errorCallback)](const QorvexResponse& response) {
        if (!QorvexHelper::IsOke(response)) {
            ProceedErrorCallback(response, errorCallback);
            return;
        }
        Records next;
        try {
            const auto& scriptData = response.scriptData();
            if (!scriptData)
                throw Error("scriptData: missing");
            next = ReadRecords(scriptData->Node());
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[ConfigManager] configuration refused: ") + e.what());
            if (errorCallback)
                errorCallback(INVALID_CONFIG);
            return;
        }
        _records = std::move(next);
        // Outside the try, so an exception from the callback is not reported as a bad
        // configuration. The requester runs before the event's subscribers, and both see the new
        // records.
        if (callback)
            callback();
        if (LoadConfigCompleteHandler.HasSubscribers())
            LoadConfigCompleteHandler.Raise();
    });
}

void ConfigManager::CheckMaintenance(std::function<void(const MaintenanceConfig&)> callback,
                                     ErrorCallback errorCallback) {
    QorvexRequest::ConfigRequest request;
    // The same constant goes into the request and is the key looked up in the reply.
    request.setShortCode(MAINTENANCE_SHORT_CODE);
    request.Send([callback = std::move(callback),
                  errorCallback = std::move(errorCallback)](const QorvexResponse& response) {
        if (!QorvexHelper::IsOke(response)) {
            ProceedErrorCallback(response, errorCallback);
            return;
        }
        MaintenanceConfig record;
        try {
            const auto& scriptData = response.scriptData();
            if (!scriptData || !scriptData->Node().contains(MAINTENANCE_SHORT_CODE))
                throw Error(std::string(MAINTENANCE_SHORT_CODE) + ": missing");
            record = ReadRecord<MaintenanceConfig>(scriptData->Node().at(MAINTENANCE_SHORT_CODE),
                                                   MAINTENANCE_SHORT_CODE);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[ConfigManager] maintenance record refused: ") +
                               e.what());
            if (errorCallback)
                errorCallback(INVALID_CONFIG);
            return;
        }
        if (callback)
            callback(record);
    });
}

}  // namespace krvo
