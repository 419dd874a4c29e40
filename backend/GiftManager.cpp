/*
 * Serves the in-game gifts: a catalogue copied from the remote configuration, requests to send
 * gifts and look up gift data, and an event for gifts announced by the backend. Only the catalogue
 * is cached; replies and pushed gifts go straight to the callback or event and are not stored.
 */
#include "backend/GiftManager.h"

#include "backend/AccountManager.h"
#include "backend/ConfigManager.h"
#include "backend/MyQorvex.h"
#include "backend/QorvexHelper.h"
#include "backend/QxDataRequest.h"
#include "backend/ReplyReader.h"
#include "backend/TableService.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunScope.h"

namespace krvo {

GiftManager& GiftManager::Instance() {
    static engine::RunLocal<GiftManager> instance;
    return instance.Get();
}

const std::vector<Gift>& GiftManager::Gifts() {
    // Filled on first use. While the configuration is absent the list stays empty, so a later call
    // tries again; once filled, it is not rebuilt until ResetService clears it.
    if (_gifts.empty()) {
        const auto& config = ConfigManager::Instance().InGameGiftConfig();
        if (config)
            for (const auto& [id, gift] : config->gifts.entries)
                _gifts.push_back(gift);
    }
    return _gifts;
}

void GiftManager::SendGift(const std::string& giftId, const std::vector<std::string>& toPlayers,
                           std::function<void()> callback, ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_room_gift_send request;
    // The sender and the players at the table are looked up at the moment of sending; the caller
    // chooses only the gift and its receivers.
    request.set_fromPlayerId(AccountManager::Instance().MyAccount.Id())
        .set_giftId(giftId)
        .set_tablePlayers(TableService::Instance().GetAllAccountIdOnTable())
        .set_toPlayerIds(toPlayers);
    SendRequest(
        request,
        [callback](const QorvexResponse&) {
            if (callback)
                callback();
        },
        std::move(errorCallback));
}

void GiftManager::GetGift(const std::string& targetId,
                          std::function<void(const InGameGiftData&)> callback,
                          ErrorCallback errorCallback) {
    MyQorvex::LogEventRequest_room_gift_get request;
    request.set_targetId(targetId);
    SendRequest(
        request,
        [callback](const QorvexResponse& response) {
            // Read before the callback is tested, so the reply is parsed even when nobody waits
            // for it.
            auto data = ReplyReader::Read<InGameGiftData>(ScriptData(response), "giftData");
            if (callback)
                callback(data);
        },
        std::move(errorCallback));
}

void GiftManager::GetAll(const std::vector<std::string>& targetIds,
                         std::function<void(const std::vector<InGameGiftData>&)> callback,
                         ErrorCallback errorCallback) {
    QxDataRequest json;
    // The ids travel as a string list inside one JSON object, unlike GetGift, which sets its
    // single id directly on the request.
    json.AddStringList("targetIds", targetIds);
    MyQorvex::LogEventRequest_room_gift_all request;
    request.set_jsonData(json);
    SendRequest(
        request,
        [callback](const QorvexResponse& response) {
            auto list =
                ReplyReader::Read<std::vector<InGameGiftData>>(ScriptData(response), "giftDatas");
            if (callback)
                callback(list);
        },
        std::move(errorCallback));
}

int GiftManager::ComparerGift(const Gift& a, const Gift& b) {
    return b.chip < a.chip || b.gem < a.gem ? 1 : -1;
}

void GiftManager::OnQorvex_MessageHandler(const std::string& key, const QorvexMessage& message) {
    // The base class sees each message first, including those this class then ignores.
    BaseServiceManager::OnQorvex_MessageHandler(key, message);
    if (key != "send_ingame_gift_msg")
        return;
    // The conversion below needs an object, so a message without one is logged and raises no
    // event.
    if (message.data.IsNothing() || !message.data.Node().is_object()) {
        engine::Log::Error("[GiftManager] " + key + " without data");
        return;
    }
    ReceiveGiftHandler.Raise(QorvexHelper::ConvertTo<ReceiveGiftMessage>(message.data));
}

void GiftManager::ResetService() {
    BaseServiceManager::ResetService();
    // Makes the next Gifts() call copy the catalogue from the configuration again; references
    // returned earlier then see the emptied list.
    _gifts.clear();
}

}  // namespace krvo
