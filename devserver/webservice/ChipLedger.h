// The chip and gem changes the game servers decide, by transaction id. A game server records each
// change here as it happens; a client that forwards the transaction ("account_transaction")
// only names it: the amount applied is the recorded one, to the recorded account, once. Nothing
// a client claims about an amount is taken. Thread-safe through the database lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/TableBackend.h"
#include "devserver/webservice/Database.h"

namespace devserver {

class ChipLedger {
public:
    struct Entry {
        int64_t id = 0;  // the ledger's own number
        std::string transactionId, accountId, type, log;
        int64_t change = 0;
        bool applied = false;
        Currency currency = Currency::Chip;
    };
    struct Applied {
        Entry entry;
        int64_t balance = 0;
        bool now = false;  // false: it had been applied before
    };

    // The type under which the card-table server records each round's change of a player.
    static constexpr const char* TABLE_ROUND = TableBackend::ROUND_ENTRY;

    explicit ChipLedger(Database& db);

    // Game server side. A transaction id is recorded once; a second record of it is refused.
    bool Record(std::string_view accountId, std::string_view transactionId, std::string_view type,
                int64_t change, std::string_view log, Currency currency = Currency::Chip);
    [[nodiscard]] std::optional<Entry> Find(std::string_view transactionId);
    // The account's newest entry of that type, none when it has none.
    [[nodiscard]] std::optional<Entry> Last(std::string_view accountId, std::string_view type);

    // Applies the recorded change to the account's chips or gems, at most once. Throws
    // RequestError: "transaction_not_found" (unknown, or recorded for another account),
    // "not_enough_chip" or "not_enough_gem" (the balance would fall below 0; nothing changes).
    Applied Apply(std::string_view accountId, std::string_view transactionId);

private:
    Database& _db;
};

}  // namespace devserver
