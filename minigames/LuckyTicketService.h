// The lucky-ticket lottery's web-service side. So far it names the lottery's configuration
// record (read from the remote configuration) and is a registered service whose tick does
// nothing; the lottery completes it. Single instance made on first use, kept for the whole run.
// Main thread only.
#pragma once

#include "backend/BaseServiceManager.h"
#include "backend/ConfigRecords.h"

namespace krvo {

class LuckyTicketService : public BaseServiceManager {
public:
    using LuckyTicketConfig = LuckyTicketConfigRecord;

    [[nodiscard]] static LuckyTicketService& Instance();
};

}  // namespace krvo
