// What the realtime server's card tables and dice rooms need of the web-service backend: the
// variant configuration (bets, limits, tax, experience), an account's balances, the settlement
// of chips and gems in the store's ledger, experience, the dice game's lock, and word of who
// sits where. The web-service backend implements it; the realtime server calls it on its own
// thread, so implementations must be safe to call from there, and must not throw. Returned
// values are copies owned by the caller.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devserver/CardTablePresence.h"

namespace devserver {

struct TableVariant {
    int32_t id = 0;  // the position in the configuration's list
    std::vector<int64_t> bets;
    int64_t limit = 0;  // chips needed to sit down
    double tax = 0;     // share of each win kept by the house
    std::vector<std::string> titles;
    int64_t experienceWin = 0;
    int64_t experienceLose = 0;
};

enum class Currency { Chip, Gem };

// One chip or gem change of a settlement. A negative change given to Settle is applied only as
// far as the account's balance goes; the entry records what was applied.
struct ChipEntry {
    std::string accountId;
    std::string transactionId;  // unique; the client names it when it forwards the change
    std::string type;
    int64_t change = 0;
    std::string log;  // also the tag of the balance push
    Currency currency = Currency::Chip;
};

// What an account holds, read from the store.
struct AccountHoldings {
    std::string name;
    int64_t chips = 0;
    int64_t gems = 0;
};

class TableBackend {
public:
    // The account that stands for the bots' side of a settlement.
    static constexpr const char* HOUSE_ACCOUNT = "house";
    // The ledger type of a person's settlement of a round (the piggy bank banks these).
    static constexpr const char* ROUND_ENTRY = "table_round";

    virtual ~TableBackend() = default;
    [[nodiscard]] virtual std::vector<TableVariant> Variants() = 0;
    // The account's chips, or nothing for an unknown account.
    [[nodiscard]] virtual std::optional<int64_t> Balance(const std::string& accountId) = 0;
    // Records the entry in the ledger and applies it at once (a debit stops at the balance;
    // the house account is recorded only). Returns the change applied and the new balance,
    // or nothing when it could not be recorded (the account is unknown, the id is used).
    struct Applied {
        int64_t change = 0;
        int64_t balance = 0;
    };
    virtual std::optional<Applied> Settle(const ChipEntry& entry) = 0;
    // Records and applies a debit (a negative change) only when the account holds all of it,
    // in one step of the store, so that stakes made at once never overdraw; nothing is
    // recorded otherwise.
    virtual std::optional<Applied> Debit(const ChipEntry& entry) = 0;
    // Adds experience to the account.
    virtual void AddExperience(const std::string& accountId, int64_t points) = 0;
    // Name and balances, or nothing for an unknown account.
    [[nodiscard]] virtual std::optional<AccountHoldings> Holdings(const std::string& accountId) = 0;
    // Milliseconds until the dice game opens (the store's "baucua_unlock_at"); 0 when open.
    [[nodiscard]] virtual int64_t DiceLockRemainingMs() = 0;
    // The account was seated at or left a card table, or began or stopped watching one
    // (nothing: it is at none now); its friends hear of it.
    virtual void TableStatusChanged(const std::string& accountId,
                                    const std::optional<CardTablePresence>& table) = 0;
};

}  // namespace devserver
