/*
 * Asks the backend for the client configuration in one request and turns nine objects of the reply
 * into typed records. GetConfigs sends the request; its reply handler reads each object with
 * ReadKey into a local, then moves them into the public members and calls the callback. A missing
 * or malformed part is thrown as an exception and caught in the same handler, which logs it and
 * reports the failure.
 */
#include "admin/BO_ConfigService.h"

#include "backend/QorvexRequest.h"
#include "foundation/Error.h"
#include "platform/engine/Log.h"

namespace krvo {
namespace {

// Both errors thrown here begin with the key, as in "shopConfig: missing", so the log tells which
// record refused the load.
template <class T>
T ReadKey(const Json& scriptData, const char* key) {
    auto it = scriptData.find(key);
    if (it == scriptData.end())
        throw Error(std::string(key) + ": missing");
    if (!it->is_object())
        throw Error(std::string(key) + ": expected an object");
    return ReadRecord<T>(*it, key);
}

}  // namespace

BO_ConfigService& BO_ConfigService::Instance() {
    static engine::RunLocal<BO_ConfigService> instance;
    return instance.Get();
}

void BO_ConfigService::GetConfigs(std::function<void()> callback, ErrorCallback errorCallback) {
    QorvexRequest::ConfigRequest request;
    request.Send([this, callback = std::move(callback),
                  errorCallback = std::move(errorCallback)](const QorvexResponse& response) {
        // A refused response skips the parsing, so the records stay as they were.
        if (!QorvexHelper::IsOke(response)) {
            ProceedErrorCallback(response, errorCallback);
            return;
        }
        try {
            const auto& scriptData = response.scriptData();
            if (!scriptData)
                throw Error("scriptData: missing");
            const Json& data = scriptData->Node();
            if (!data.is_object())
                throw Error("scriptData: expected an object");
            // Read all before keeping any, so that a bad record leaves the earlier load whole.
            auto gift = ReadKey<krvo::InGameGiftConfig>(data, "ingameGiftConfig");
            auto app = ReadKey<AppConfig>(data, "appConfig");
            auto realtime = ReadKey<RealtimeConfig>(data, "realtimeConfig");
            auto version = ReadKey<VersionConfig>(data, "versionConfig");
            auto bonus = ReadKey<CommonBonusConfig>(data, "bonusConfig");
            auto chat = ReadKey<GlobalChatConfig>(data, "globalChatConfig");
            auto level = ReadKey<LevelConfig>(data, "levelConfig");
            auto lucky = ReadKey<LuckyTicketConfigRecord>(data, "luckyTicketConfig");
            auto shop = ReadKey<ShopConfig>(data, "shopConfig");
            // All nine reads have succeeded by this line: a throw in the last one, shopConfig,
            // would have skipped every move below.
            InGameGiftConfig = std::move(gift);
            AppConf = std::move(app);
            RealtimeConf = std::move(realtime);
            VersionConf = std::move(version);
            BonusConfig = std::move(bonus);
            GlobalChatConf = std::move(chat);
            LevelConf = std::move(level);
            LuckyTicketConfig = std::move(lucky);
            ShopConf = std::move(shop);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[BO_ConfigService] configuration refused: ") +
                               e.what());
            // Either callback may be empty, as the login's error callback is, and calling an empty
            // std::function throws.
            if (errorCallback)
                errorCallback(INVALID_CONFIG);
            return;
        }
        // Called outside the try, so an exception from the callback is not reported as a bad
        // configuration.
        if (callback)
            callback();
    });
}

}  // namespace krvo
