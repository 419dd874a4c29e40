// The in-table gifts: the gifts that can be sent (from the remote configuration), sending one
// to players at the table, the gift each player holds, and the push of a sent gift as an event
// for the table scenes. Single instance made on first use, kept for the whole run; the gift
// list belongs to it. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/ConfigRecords.h"
#include "backend/QorvexRecord.h"
#include "platform/engine/Event.h"

namespace krvo {

using Gift = InGameGiftConfig::Gift;

class GiftManager : public BaseServiceManager {
public:
    struct ReceiveGiftMessage {
        std::string fromId;
        std::string toId;
        std::string giftId;

        static constexpr auto Fields() {
            return std::tuple{RecordField("fromId", &ReceiveGiftMessage::fromId),
                              RecordField("toId", &ReceiveGiftMessage::toId),
                              RecordField("giftId", &ReceiveGiftMessage::giftId)};
        }
    };

    struct InGameGiftData {
        std::string id;
        std::string giftId;  // empty when the player holds none

        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &InGameGiftData::id),
                              RecordField("giftId", &InGameGiftData::giftId)};
        }
    };

    [[nodiscard]] static GiftManager& Instance();

    engine::Event<const ReceiveGiftMessage&> ReceiveGiftHandler;

    // Filled from the configuration on first read and kept until ResetService; an empty (or
    // not yet loaded) configuration is tried again at the next read.
    [[nodiscard]] const std::vector<Gift>& Gifts();

    void SendGift(const std::string& giftId, const std::vector<std::string>& toPlayers,
                  std::function<void()> callback, ErrorCallback errorCallback);
    void GetGift(const std::string& targetId, std::function<void(const InGameGiftData&)> callback,
                 ErrorCallback errorCallback);
    void GetAll(const std::vector<std::string>& targetIds,
                std::function<void(const std::vector<InGameGiftData>&)> callback,
                ErrorCallback errorCallback);

    // 1 when b is cheaper than a in chips or gems, else -1; never 0, so never a sort order.
    [[nodiscard]] static int ComparerGift(const Gift& a, const Gift& b);

    void OnQorvex_MessageHandler(const std::string& key, const QorvexMessage& message) override;
    void ResetService() override;

private:
    std::vector<Gift> _gifts;
};

}  // namespace krvo
