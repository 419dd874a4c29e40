// The records of the account channel's server commands (a.3, a.4, a.5; a.10 is the shared
// transaction record), read from the command's parameters: an absent key reads as 0, false or
// empty. Plain values.
#pragma once

#include <cstdint>
#include <string>

#include "backend/AccountRecords.h"
#include "platform/realtime/ParamObject.h"

namespace krvo {

// a.3: a game was played.
struct CountGamesMessage {
    std::string AccountId;

    CountGamesMessage() = default;
    explicit CountGamesMessage(const platform::ParamObject& params)
        : AccountId(params.GetUtfString("accountId")) {}
};

// a.4: a game was won.
struct CountWonMessage {
    std::string AccountId;

    CountWonMessage() = default;
    explicit CountWonMessage(const platform::ParamObject& params)
        : AccountId(params.GetUtfString("accountId")) {}
};

// a.5: a game ended for the account.
struct EndGameMessage {
    std::string AccountId;
    bool IsWin = false;
    int32_t VariantId = 0;

    EndGameMessage() = default;
    explicit EndGameMessage(const platform::ParamObject& params)
        : AccountId(params.GetUtfString("accountId")),
          IsWin(params.GetBool("isWin")),
          VariantId(params.GetInt("variantId")) {}
};

// a.10: one chip transaction.
[[nodiscard]] inline TransactionRecord ReadTransactionMessage(const platform::ParamObject& params) {
    return {params.GetUtfString("transactionId"), params.GetUtfString("type"),
            params.GetLong("change"), params.GetUtfString("log")};
}

}  // namespace krvo
