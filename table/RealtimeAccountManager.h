// The realtime account commands (prefix "a"): tells the realtime server of the player's
// balances and profile. So far it holds the transaction record and the three updates the
// account service calls; with no realtime client connected in this build, the commands are
// built and not sent, as a send without a connection does. The realtime manager completes it.
// Single instance made on first use, kept for the whole run. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "backend/Account.h"
#include "backend/QorvexRecord.h"
#include "platform/realtime/ParamObject.h"

namespace krvo {

class RealtimeAccountManager {
public:
    static constexpr const char* PREFIX = "a";
    static constexpr int32_t CMD_UPDATE_CHIP = 1;
    static constexpr int32_t CMD_INFO_PLAYER = 7;
    static constexpr int32_t CMD_TRANSACTION = 10;

    // The record of command a.10.
    struct TransactionMessage {
        std::string transactionId;
        std::string type;
        int64_t change = 0;
        std::string log;

        static constexpr auto Fields() {
            return std::tuple{RecordField("transactionId", &TransactionMessage::transactionId),
                              RecordField("type", &TransactionMessage::type),
                              RecordField("change", &TransactionMessage::change),
                              RecordField("log", &TransactionMessage::log)};
        }
    };

    [[nodiscard]] static RealtimeAccountManager& Instance();

    // a.1 {"accountId", "chip"} and the user variable "chip".
    static void UpdateChip(const std::string& accountId, int64_t chip);
    // The user variable "gem" only.
    static void UpdateGem(const std::string& accountId, int64_t gem);
    // a.7 {"accountId", "name", "chip", "gem", "skin.borderId"} and the variables "name",
    // "chip" and "gem".
    void UpdateInfoPlayer(const Account& account);

    // "prefix.cmd" with the parameters; false, sending nothing, while no realtime client is
    // connected.
    bool Send(int32_t cmd, const platform::ParamObject& params);
};

}  // namespace krvo
