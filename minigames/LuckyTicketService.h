// The lucky-ticket lottery's web-service side. So far it holds the lottery's configuration
// record (read from the remote configuration) and is a registered service whose tick does
// nothing; the lottery completes it. Single instance made on first use, kept for the whole run.
// Main thread only.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/QorvexRecord.h"

namespace krvo {

class LuckyTicketService : public BaseServiceManager {
public:
    struct LuckyTicketConfig {
        int64_t costTicket = 0;
        int32_t freeTicket = 0;
        std::vector<int32_t> shopTickets;
        int64_t openTime = 0;
        std::vector<int64_t> winChips;

        static constexpr auto Fields() {
            return std::tuple{RecordField("costTicket", &LuckyTicketConfig::costTicket),
                              RecordField("freeTicket", &LuckyTicketConfig::freeTicket),
                              RecordField("shopTickets", &LuckyTicketConfig::shopTickets),
                              RecordField("openTime", &LuckyTicketConfig::openTime),
                              RecordField("winChips", &LuckyTicketConfig::winChips)};
        }
    };

    [[nodiscard]] static LuckyTicketService& Instance();
};

}  // namespace krvo
