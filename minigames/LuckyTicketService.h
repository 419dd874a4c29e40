// The lucky-ticket lottery's web-service side. So far: the lottery's configuration record (read
// from the remote configuration) and the latest draw, kept from the last answer and published
// to the screens; the lottery completes it. Single instance made on first use, kept for the
// whole run; the records it holds belong to it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/ConfigRecords.h"
#include "backend/QorvexRecord.h"
#include "platform/engine/Event.h"

namespace krvo {

class LuckyTicketService : public BaseServiceManager {
public:
    using LuckyTicketConfig = LuckyTicketConfigRecord;

    // The latest draw.
    struct LuckyTicketResult {
        std::vector<int32_t> ticketNumbers;
        int64_t expireTime = 0;
        int64_t remainTime = 0;
        int64_t chip = 0;  // the jackpot pot
        int64_t time = 0;  // the draw's date, milliseconds since the epoch

        static constexpr auto Fields() {
            return std::tuple{RecordField("ticketNumbers", &LuckyTicketResult::ticketNumbers),
                              RecordField("expireTime", &LuckyTicketResult::expireTime),
                              RecordField("remainTime", &LuckyTicketResult::remainTime),
                              RecordField("chip", &LuckyTicketResult::chip),
                              RecordField("time", &LuckyTicketResult::time)};
        }
    };

    [[nodiscard]] static LuckyTicketService& Instance();

    // Empty until the first answer, and again when the server has no draw yet.
    std::optional<LuckyTicketResult> LuckyTicketResultData;
    // Raised after every answer, with the draw or none.
    engine::Event<const std::optional<LuckyTicketResult>&> OnUpdateLuckyTicketResultHandler;

    // Asks for the latest draw; stores it, calls callback, then raises the event.
    void GetLuckyTicketResult(std::function<void(const std::optional<LuckyTicketResult>&)> callback,
                              ErrorCallback errorCallback);
};

}  // namespace krvo
