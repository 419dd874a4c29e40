// The agency account's two events: its transaction history ("agency_transaction_get") and a
// transfer of chips and gems to a player ("agency_transaction"). Keeps nothing; neither
// registered with the service registry nor loaded at login. Single instance made on first use,
// kept for the whole run. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/BaseServiceManager.h"
#include "backend/QorvexRecord.h"

namespace krvo {

class AgencyService : public BaseServiceManager {
public:
    // One history line: the balance after the change, the signed change, "CHIP" or "GEM".
    struct TransactionData {
        std::string id, userId;
        int64_t currency = 0, currencyChange = 0;
        std::string type, log;
        int64_t when = 0;  // ms since the Unix epoch

        static constexpr auto Fields() {
            return std::tuple{RecordField("id", &TransactionData::id),
                              RecordField("userId", &TransactionData::userId),
                              RecordField("currency", &TransactionData::currency),
                              RecordField("currencyChange", &TransactionData::currencyChange),
                              RecordField("type", &TransactionData::type),
                              RecordField("log", &TransactionData::log),
                              RecordField("when", &TransactionData::when)};
        }
    };

    static constexpr const char* SAME_ID_ERROR = "agency_error_same_id";

    [[nodiscard]] static AgencyService& Intance();

    void GetTransaction(std::function<void(const std::vector<TransactionData>&)> callback,
                        ErrorCallback errorCallback);
    // A transfer to the signed-in account's own id fails with SAME_ID_ERROR and sends nothing;
    // a success counts the transfer on the account after the callback.
    void Transaction(const std::string& toId, int64_t chip, int64_t gem,
                     std::function<void()> callback, ErrorCallback errorCallback);
};

}  // namespace krvo
