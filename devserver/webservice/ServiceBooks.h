// What the service handlers share: the configuration records they price things from, the
// player's balances (changed only here, each change pushed to the player), per-player values
// kept as JSON, and the UTC day that daily limits count by. Called on the server's I/O thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceStore.h"

namespace devserver {

class ServiceBooks {
public:
    static constexpr int64_t DAY_MS = 24LL * 3600 * 1000;

    // The configuration record as the client receives it: the stored one, else the
    // deployment's default, else an empty object.
    [[nodiscard]] static Json Config(WebServiceStore& store, std::string_view shortCode);

    // Days since 1970-01-01 UTC.
    [[nodiscard]] static int64_t DayNumber(int64_t utcMs);

    // The signed-in player's account; a deleted or missing one is "user_not_exists" (also
    // called only for that check).
    static AccountRecord Me(RequestContext& ctx);

    // Adds delta to the balance unless it would go below zero; pushes the new balance
    // ("currency_update_chip_msg" / "currency_update_gem_msg"). Returns the new balance, or
    // none when the account cannot pay. Each change writes its transaction-log row in the same
    // database transaction.
    static std::optional<int64_t> ChangeChips(RequestContext& ctx, const std::string& accountId,
                                              int64_t delta, const std::string& log);
    static std::optional<int64_t> ChangeGems(RequestContext& ctx, const std::string& accountId,
                                             int64_t delta, const std::string& log);

    // The same change without the push, for a grant inside a database transaction; push with
    // PushBalance once it is committed. column is "chips" or "gems"; log names the change in
    // the transaction log.
    static std::optional<int64_t> Credit(RequestContext& ctx, const std::string& accountId,
                                         const char* column, int64_t delta,
                                         const std::string& log = "balance_change");
    static void PushBalance(RequestContext& ctx, const std::string& accountId, const char* column,
                            int64_t balance, int64_t delta, const std::string& log);

    // A reward list is an array of {"value" >= 0, "type", "id"?}; else "invalid_reward_config".
    static void CheckPackages(const Json& packages);
    // Pays a reward list taken from the configuration: chips and gems are credited, other item
    // types are handed back as listed. A malformed list is "invalid_reward_config".
    static Json PayPackages(RequestContext& ctx, const std::string& accountId, const Json& packages,
                            const std::string& log);

    // A JSON value kept per player under a name; an empty object when absent or unreadable.
    [[nodiscard]] static Json PlayerValue(WebServiceStore& store, std::string_view name,
                                          std::string_view accountId);
    static void SetPlayerValue(WebServiceStore& store, std::string_view name,
                               std::string_view accountId, const Json& value);

    // A player name as received: trimmed, valid UTF-8, MIN_NAME to MAX_NAME code points, no
    // control character and no guest mark; else "invalid_name".
    static constexpr size_t MIN_NAME = 3;
    static constexpr size_t MAX_NAME = 50;
    [[nodiscard]] static std::string PlayerName(const Json& request, const char* member);

    // A chat line as received: trimmed, not empty, at most MAX_CHAT characters (code points).
    static constexpr size_t MAX_CHAT = 200;
    [[nodiscard]] static std::string ChatText(const Json& request, const char* name);
};

}  // namespace devserver
