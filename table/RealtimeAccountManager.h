// The account channel's message manager (prefix "a"): tells the realtime server who the player
// is (name, chips, gems, avatar border) and keeps the player's name, chips and gems published
// as realtime user variables. Plain object, one process-wide instance made on first use and
// kept for the whole run. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "backend/Account.h"
#include "backend/AccountRecords.h"
#include "backend/QorvexRecord.h"
#include "platform/realtime/ParamObject.h"
#include "table/BaseMananger.h"

namespace krvo {

class RealtimeAccountManager : public BaseMananger {
public:
    static constexpr const char* PREFIX = "a";
    static constexpr int32_t CMD_UPDATE_CHIP = 1;
    static constexpr int32_t CMD_INFO_PLAYER = 7;
    static constexpr int32_t CMD_TRANSACTION = 10;

    // The record of command a.10.
    using TransactionMessage = TransactionRecord;

    [[nodiscard]] static RealtimeAccountManager& Instance();

    [[nodiscard]] std::string Prefix() const override { return PREFIX; }

    // a.1 {"accountId", "chip"} and the user variable "chip". Nothing is answered; a send
    // without a connection is lost.
    static void UpdateChip(const std::string& accountId, int64_t chip);
    // The user variable "gem" only; the account id is not used.
    static void UpdateGem(const std::string& accountId, int64_t gem);
    // a.7 {"accountId", "name", "chip", "gem", "skin.borderId"} and the variables "name",
    // "chip" and "gem".
    void UpdateInfoPlayer(const Account& account);
};

}  // namespace krvo
