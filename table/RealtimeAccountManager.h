// The account channel's message manager (prefix "a"): tells the realtime server who the player
// is (name, chips, gems, avatar border), keeps the player's name, chips and gems published as
// realtime user variables, and hands the server's game counts, game ends and transactions to
// the web-service account and table services. Plain object, one process-wide instance made on
// first use and kept for the whole run. Main thread only.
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
    static constexpr int32_t CMD_CHANGE_CHIP = 2;
    static constexpr int32_t CMD_COUNT_GAMES = 3;
    static constexpr int32_t CMD_COUNT_WON = 4;
    static constexpr int32_t CMD_END_GAME = 5;
    static constexpr int32_t CMD_VALIDATE_TRANSACTION = 6;
    static constexpr int32_t CMD_INFO_PLAYER = 7;
    static constexpr int32_t CMD_TRANSACTION_OLD = 8;
    static constexpr int32_t CMD_UPDATE_GEM = 9;
    static constexpr int32_t CMD_TRANSACTION = 10;

    // The record of command a.10.
    using TransactionMessage = TransactionRecord;

    [[nodiscard]] static RealtimeAccountManager& Instance();

    [[nodiscard]] std::string Prefix() const override { return PREFIX; }
    // a.3 counts a game for the signed-in player; a.4 a won game, only when it names the
    // player; a.5 reports the game's end; a.10 sends the transaction. Nothing else is handled.
    void OnReponseExtension(int32_t cmd, const platform::ParamObject& params) override;

    // a.1 {"accountId", "chip"} and the user variable "chip". Nothing is answered; a send
    // without a connection is lost.
    static void UpdateChip(const std::string& accountId, int64_t chip);
    // The user variable "gem" only; the account id is not used.
    static void UpdateGem(const std::string& accountId, int64_t gem);
    // a.7 {"accountId", "name", "chip", "gem", "skin.borderId"} and the variables "name",
    // "chip" and "gem".
    void UpdateInfoPlayer(const Account& account);
    // a.6 {"accountId", "transactionId"}.
    void ValidateChip(const std::string& accountId, int64_t transactionId);
};

}  // namespace krvo
