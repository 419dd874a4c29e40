/*
 * Links the game tables to the accounts in the store, keeping no state of its own beyond the
 * server reference, so each call reads the store anew. Chip and gem movements enter through Settle
 * or Debit and pass through Guarded into Record, which checks the holdings, writes a ledger entry,
 * applies it and pushes the new balance to the account. Experience takes a similar path, from
 * AddExperience as the guard to Award for the arithmetic. Store failures end here as a log line
 * and an empty result, except for the dice lock, which then reports the game as still closed.
 */
#include "devserver/webservice/WebServiceTableBackend.h"

#include <algorithm>
#include <charconv>

#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/ChipLedger.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/WebServiceServer.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace devserver {

namespace {

// Floats and strings give the fallback as well as a missing key: 100 is read, while 100.0 and
// "100" are not.
int64_t IntOr(const Json& object, const char* key, int64_t fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

}  // namespace

// Reads the configuration on each call and sorts out bad fields one by one, so a faulty field
// costs only itself and not its variant. An empty result can mean a failed read or a list that is
// missing, not an array or empty; only the failed read is logged.
std::vector<TableVariant> WebServiceTableBackend::Variants() {
    Json app;
    try {
        app = ServiceBooks::Config(_server.Store(), "appConfig");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Tables] no variants: ") + e.what());
        return {};
    }
    std::vector<TableVariant> variants;
    auto list = app.find("variants");
    if (list == app.end() || !list->is_array()) {
        return variants;
    }
    for (const Json& item : *list) {
        TableVariant variant;
        // The id is the item's position in the configured list, so reordering the list changes
        // which variant an id means.
        variant.id = static_cast<int32_t>(variants.size());
        if (item.is_object()) {
            if (auto bets = item.find("bets"); bets != item.end() && bets->is_array()) {
                for (const Json& bet : *bets) {
                    // Bets that are not positive integers are dropped and the rest keep their
                    // order: [100, 0, "500", 250] gives 100 and 250.
                    if (bet.is_number_integer() && bet.get<int64_t>() > 0) {
                        variant.bets.push_back(bet.get<int64_t>());
                    }
                }
            }
            variant.limit = std::max<int64_t>(IntOr(item, "limit", 0), 0);
            if (auto tax = item.find("tax"); tax != item.end() && tax->is_number()) {
                // The tax is a fraction of one, so a configured 5 becomes 1.0, the whole, and not
                // five percent.
                variant.tax = std::clamp(tax->get<double>(), 0.0, 1.0);
            }
            if (auto titles = item.find("titles"); titles != item.end() && titles->is_array()) {
                for (const Json& title : *titles) {
                    if (title.is_string()) {
                        variant.titles.push_back(title.get<std::string>());
                    }
                }
            }
            if (auto experience = item.find("experience");
                experience != item.end() && experience->is_object()) {
                variant.experienceWin = std::max<int64_t>(IntOr(*experience, "win", 0), 0);
                variant.experienceLose = std::max<int64_t>(IntOr(*experience, "lose", 0), 0);
            }
        }
        // An item that is not an object is still added, with default fields. Skipping it would
        // shift the ids of all variants after it.
        variants.push_back(std::move(variant));
    }
    return variants;
}

// Chips only; Holdings gives the gems too. An empty result means no usable account or a failed
// read, which callers must tell apart from a balance of 0.
std::optional<int64_t> WebServiceTableBackend::Balance(const std::string& accountId) {
    try {
        auto account = _server.Store().AccountById(accountId);
        if (!account.has_value() || account->deleted) {
            return std::nullopt;
        }
        return account->chips;
    } catch (const std::exception& e) {
        engine::Log::Error("[Tables] no balance for " + accountId + ": " + e.what());
        return std::nullopt;
    }
}

// A store failure is logged and reported as nothing recorded: the table goes on.
std::optional<TableBackend::Applied> WebServiceTableBackend::Guarded(const ChipEntry& entry,
                                                                     bool whole) {
    try {
        return Record(entry, whole);
    } catch (const std::exception& e) {
        engine::Log::Error("[Tables] the ledger failed on " + entry.transactionId + ": " +
                           e.what());
        return std::nullopt;
    }
}

// A loss larger than the balance is cut: with 300 chips, a change of -500 is recorded as -300. A
// win of 200 stays 200.
std::optional<TableBackend::Applied> WebServiceTableBackend::Settle(const ChipEntry& entry) {
    return Guarded(entry, false);
}

// Takes the full amount or nothing: with 300 chips, -300 passes and -500 is refused. Changes of
// zero or more and the house account are turned away before the ledger is touched.
std::optional<TableBackend::Applied> WebServiceTableBackend::Debit(const ChipEntry& entry) {
    if (entry.change >= 0 || entry.accountId == HOUSE_ACCOUNT) {
        return std::nullopt;
    }
    return Guarded(entry, true);
}

std::optional<TableBackend::Applied> WebServiceTableBackend::Record(const ChipEntry& entry,
                                                                    bool whole) {
    ChipLedger ledger(_server.Store().Db());
    // The house has its entry recorded in full, with no balance check, no apply and no push. The 0
    // returned as its balance is a filler, not an amount held.
    if (entry.accountId == HOUSE_ACCOUNT) {
        if (!ledger.Record(entry.accountId, entry.transactionId, entry.type, entry.change,
                           entry.log, entry.currency)) {
            return std::nullopt;
        }
        return Applied{entry.change, 0};
    }
    // One lock from the balance read to the apply: nothing else spends in between.
    auto lock = _server.Store().Db().Lock();
    const std::optional<AccountHoldings> holdings = Holdings(entry.accountId);
    if (!holdings.has_value()) {
        return std::nullopt;
    }
    const bool gems = entry.currency == Currency::Gem;
    const int64_t balance = gems ? holdings->gems : holdings->chips;
    if (whole && entry.change < -balance) {
        return std::nullopt;
    }
    // A loss stops at what the account holds.
    const int64_t change = std::max(entry.change, -balance);
    // The entry must be recorded first, with the change already cut, because Apply is given only
    // the account and transaction id. When Record returns false, nothing is applied or pushed.
    if (!ledger.Record(entry.accountId, entry.transactionId, entry.type, change, entry.log,
                       entry.currency)) {
        return std::nullopt;
    }
    // Only a RequestError is handled here; other exceptions go up to Guarded, which also logs the
    // transaction id and returns an empty result.
    try {
        const ChipLedger::Applied applied = ledger.Apply(entry.accountId, entry.transactionId);
        if (gems) {
            _server.Push(entry.accountId, "currency_update_gem_msg",
                         Json{{"gem", applied.balance}, {"gemChange", change}, {"log", entry.log}});
        } else {
            _server.Push(
                entry.accountId, "currency_update_chip_msg",
                Json{{"chip", applied.balance}, {"chipChange", change}, {"log", entry.log}});
        }
        // Returns the change after the cut, which can be smaller than the one asked for, so the
        // caller must use this figure and not entry.change.
        return Applied{change, applied.balance};
    } catch (const RequestError& e) {
        engine::Log::Error("[Tables] the ledger did not apply " + entry.transactionId + ": " +
                           e.what());
        return std::nullopt;
    }
}

// Deleted accounts count as absent, so Record can neither pay nor charge them.
std::optional<AccountHoldings> WebServiceTableBackend::Holdings(const std::string& accountId) {
    try {
        auto account = _server.Store().AccountById(accountId);
        if (!account.has_value() || account->deleted) {
            return std::nullopt;
        }
        return AccountHoldings{account->name, account->chips, account->gems};
    } catch (const std::exception& e) {
        engine::Log::Error("[Tables] no account " + accountId + ": " + e.what());
        return std::nullopt;
    }
}

// Gives the milliseconds left until the dice game opens, with 0 meaning open. With an unlock time
// of 10000 and a clock at 4000 the result is 6000; once the time has passed, the negative
// difference is raised to 0.
int64_t WebServiceTableBackend::DiceLockRemainingMs() {
    try {
        const std::optional<std::string> value = _server.Store().Value(DICE_UNLOCK_AT);
        if (!value.has_value()) {
            return 0;
        }
        int64_t unlockAt = 0;
        const auto [end, error] =
            std::from_chars(value->data(), value->data() + value->size(), unlockAt);
        // The whole text must be one number in range. "123abc" parses as 123 but stops before the
        // end, so it is logged and counts as no lock.
        if (error != std::errc() || end != value->data() + value->size()) {
            engine::Log::Warning("[Tables] the dice lock '" + *value + "' is not a time");
            return 0;
        }
        return std::max<int64_t>(unlockAt - engine::Clock::NowUtcMs(), 0);
    } catch (const std::exception& e) {
        // Without the store the lock cannot be read: the game stays closed.
        engine::Log::Error(std::string("[Tables] no dice lock: ") + e.what());
        // Any value above 0 means closed; 1 is the smallest, so a caller that waits this long can
        // soon ask again.
        return 1;
    }
}

// Award relies on this check: it adds the points as they come, and a negative number could push
// the progress below zero.
void WebServiceTableBackend::AddExperience(const std::string& accountId, int64_t points) {
    if (points <= 0) {
        return;
    }
    try {
        Award(accountId, points);
    } catch (const std::exception& e) {
        engine::Log::Error("[Tables] no experience for " + accountId + ": " + e.what());
    }
}

void WebServiceTableBackend::TableStatusChanged(const std::string& accountId,
                                                const std::optional<CardTablePresence>& /*table*/) {
    // The friends are told what the record says now, which a later change may already have
    // replaced: the newest word reaches them last either way.
    try {
        AnnounceTableStatus(_server, accountId);
    } catch (const std::exception& e) {
        engine::Log::Error("[Tables] no table status for " + accountId + ": " + e.what());
    }
}

// Adds the points to the progress within the current level and carries the excess over as many
// levels as it fills. Missing fields start a profile at level 1 with 0 of 100.
void WebServiceTableBackend::Award(const std::string& accountId, int64_t points) {
    Json experience;
    {
        auto lock = _server.Store().Db().Lock();
        experience = AccountProfiles(_server.Store().Db()).Get(accountId)["experience"];
    }
    // The floors on level and full keep the loop below finite: a negative full would make the
    // subtraction raise current, and a level far below zero would produce such values again.
    int64_t level = std::max<int64_t>(IntOr(experience, "level", 1), 1);
    int64_t full = std::max<int64_t>(IntOr(experience, "full", 100), 1);
    int64_t current = std::max<int64_t>(IntOr(experience, "current", 0), 0) + points;
    // At level 1 with 80 of 100, 350 points make 430. Taking off 100 leaves 330 at level 2, taking
    // off 200 leaves 130 at level 3, and 130 of 300 is stored. Reaching full exactly also raises
    // the level, leaving 0.
    while (current >= full) {
        current -= full;
        ++level;
        full = level * 100;
    }
    _server.SetExperience(accountId, Json{{"level", level}, {"full", full}, {"current", current}});
}

}  // namespace devserver
