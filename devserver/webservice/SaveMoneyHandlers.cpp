// The piggy bank: it banks the player's card-table round changes that the table server
// recorded in the chip ledger (never an amount the client sends), within 0 and the level's
// maximum; a level step costs the configured gems; breaking it open is a store purchase whose
// receipt is granted once, paying what the bank holds.
#include <algorithm>

#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/ChipLedger.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/StoreReceipts.h"
#include "devserver/webservice/VipPoints.h"
#include "devserver/webservice/WebServiceServer.h"

namespace devserver {
namespace {

using B = ServiceBooks;

// What is stored per player as "saveMoney". Load brings level and current into the configured
// range, so code that gets a Bank from it can rely on both.
struct Bank {
    int64_t current = 0;
    int64_t level = 1;
    int64_t banked = 0;  // the ledger number of the last round banked
};

struct BankConfig {
    std::vector<int64_t> maxes, levelUps;
    std::string productId;
    int64_t vipPoint = 0;

    [[nodiscard]] int64_t Max(int64_t level) const {
        // Level 1 reads maxes[0], and a level past the end reads the last entry. The list must not
        // be empty, or the upper bound would fall below zero; Config guarantees that.
        size_t index = static_cast<size_t>(std::clamp<int64_t>(level - 1, 0, maxes.size() - 1));
        return maxes[index];
    }
};

// One entry that is not an integer empties the whole list. Dropping only that entry would shift
// the later ones to the wrong level.
std::vector<int64_t> Int64s(const Json& config, const char* key) {
    std::vector<int64_t> out;
    const Json list = config.value(key, Json::array());
    if (!list.is_array())
        return out;
    for (const Json& v : list) {
        if (!v.is_number_integer())
            return {};
        out.push_back(v.get<int64_t>());
    }
    return out;
}

// A configuration the bank cannot run on is refused, never indexed out of range.
BankConfig Config(RequestContext& ctx) {
    Json config = B::Config(ctx.store, "saveMoneyConfig");
    BankConfig out;
    out.maxes = Int64s(config, "maxes");
    out.levelUps = Int64s(config, "levelUps");
    out.productId = config.value("androidProductId", std::string());
    out.vipPoint = config.value("vipPoint", Json()).is_number_integer()
                       ? config["vipPoint"].get<int64_t>()
                       : 0;
    // Max and the clamps need a non-empty list of positive limits. An empty levelUps is let
    // through here, because only LevelUp needs it.
    if (out.maxes.empty() || out.maxes[0] <= 0 ||
        std::any_of(out.maxes.begin(), out.maxes.end(), [](int64_t m) { return m <= 0; }))
        throw RequestError("invalid_save_money_config");
    return out;
}

Bank Load(RequestContext& ctx, const BankConfig& config) {
    Json state = B::PlayerValue(ctx.store, "saveMoney", ctx.session.accountId);
    Bank bank;
    if (state.value("current", Json()).is_number_integer())
        bank.current = state["current"].get<int64_t>();
    if (state.value("level", Json()).is_number_integer())
        bank.level = state["level"].get<int64_t>();
    if (state.value("banked", Json()).is_number_integer())
        bank.banked = state["banked"].get<int64_t>();
    // The level is clamped first, as it chooses the limit for current. If the configuration now
    // has three limits, a stored level 5 becomes 3 and current is cut to the third limit. Missing
    // or non-integer members keep the defaults of Bank.
    bank.level = std::clamp<int64_t>(bank.level, 1, config.maxes.size());
    bank.current = std::clamp<int64_t>(bank.current, 0, config.Max(bank.level));
    return bank;
}

void Save(RequestContext& ctx, const Bank& bank) {
    B::SetPlayerValue(
        ctx.store, "saveMoney", ctx.session.accountId,
        Json{{"current", bank.current}, {"level", bank.level}, {"banked", bank.banked}});
}

Json Reply(const Bank& bank) {
    // The banked ledger number stays on the server and is not part of the reply.
    return reply::Data(Json{{"saveMoneyData", {{"current", bank.current}, {"level", bank.level}}}});
}

Json Get(RequestContext& ctx) {
    B::Me(ctx);
    return Reply(Load(ctx, Config(ctx)));
}

Json Add(RequestContext& ctx) {
    B::Me(ctx);
    BankConfig config = Config(ctx);
    // The bank is read inside the transaction that saves it, so the check of the round number and
    // the update belong together.
    Database::Transaction add(ctx.store.Db());
    Bank bank = Load(ctx, config);
    auto round = ChipLedger(ctx.store.Db()).Last(ctx.session.accountId, ChipLedger::TABLE_ROUND);
    // Ledger numbers make the call repeatable: once a round is banked, asking again for the same
    // round changes nothing and returns the bank as it stands.
    if (round && round->id > bank.banked) {
        int64_t sum = 0;
        // With 900 banked and a limit of 1000, a win of 300 gives 1000 and a loss of 1200 gives 0.
        // A sum too large for int64 is set to the limit instead of wrapping.
        if (__builtin_add_overflow(bank.current, round->change, &sum))
            sum = round->change < 0 ? 0 : config.Max(bank.level);
        bank.current = std::clamp<int64_t>(sum, 0, config.Max(bank.level));
        // Advances even when the clamp left current unchanged, so a win that met a full bank is
        // not added later.
        bank.banked = round->id;
        Save(ctx, bank);
    }
    add.Commit();
    return Reply(bank);
}

Json LevelUp(RequestContext& ctx) {
    AccountRecord me = B::Me(ctx);
    BankConfig config = Config(ctx);
    int64_t balance = 0;
    int64_t price = 0;
    Bank bank;
    {
        Database::Transaction step(ctx.store.Db());
        bank = Load(ctx, config);
        // At the last configured level there is no further limit to move to, so this is refused
        // before any gems are taken.
        if (bank.level >= static_cast<int64_t>(config.maxes.size()))
            throw RequestError("save_money_level_max");
        if (config.levelUps.empty())
            throw RequestError("invalid_save_money_config");
        // Indexed by the current level, not level - 1: going from level 1 to 2 costs levelUps[1].
        // When the list is shorter, its last entry is the price of the remaining steps.
        price = config.levelUps[std::min<size_t>(static_cast<size_t>(bank.level),
                                                 config.levelUps.size() - 1)];
        // A negative price would turn the charge below into a gift of gems.
        if (price < 0)
            throw RequestError("invalid_save_money_config");
        // Gems and level change in one transaction. Every throw in this block leaves before
        // Commit, so a player does not pay for a step that was not saved.
        auto paid = B::Credit(ctx, me.id, "gems", -price, "save_money_level_up");
        if (!paid)
            throw RequestError("not_enough_gem");
        balance = *paid;
        bank.level += 1;
        Save(ctx, bank);
        step.Commit();
    }
    // Sent only after the commit, so the client is not shown a balance that was rolled back.
    B::PushBalance(ctx, me.id, "gems", balance, -price, "save_money_level_up");
    return Reply(bank);
}

Json ClaimValid(RequestContext& ctx) {
    AccountRecord me = B::Me(ctx);
    BankConfig config = Config(ctx);
    if (attr::BoolOr(ctx.request, "isEditor", false))
        throw RequestError("invalid_receipt");
    // The receipt is checked before the transaction opens; the returned transaction id is what
    // MarkGranted records below.
    std::string transaction = StoreReceipts::Check(
        ctx.server.StorePublicKey(), attr::StringOr(ctx.request, "receipts", ""), config.productId);
    Database& db = ctx.store.Db();
    StoreReceipts receipts(db);
    AccountProfiles profiles(db);
    int64_t paid = 0;
    int64_t balance = 0;
    {
        Database::Transaction grant(db);
        Bank bank = Load(ctx, config);
        // The threshold is the first level's limit whatever the player's level. With maxes[0] at
        // 1000, a level 3 bank holding 999 is refused and one holding 1000 is paid. It comes
        // before MarkGranted, so a refused claim does not use up the receipt.
        if (bank.current < config.maxes[0])
            throw RequestError("save_money_not_enough");
        // Shares the transaction with the payout: if a later step throws, the receipt is not left
        // marked without the chips.
        receipts.MarkGranted(transaction, me.id, config.productId);
        paid = bank.current;
        auto credited = B::Credit(ctx, me.id, "chips", paid, "save_money_claim");
        if (!credited)
            throw RequestError("user_not_exists");
        balance = *credited;
        // Level and banked number are kept, so the player keeps the larger limit and the last
        // round is not banked a second time.
        bank.current = 0;
        Save(ctx, bank);
        Json profile = profiles.Get(me.id);
        VipPoints::Add(profile, config.vipPoint, B::Config(ctx.store, "vipConfig"));
        profile["paidUser"] = true;
        profile["purchasedCount"] = profile.value("purchasedCount", 0) + 1;
        profiles.Put(me.id, profile);
        grant.Commit();
    }
    B::PushBalance(ctx, me.id, "chips", balance, paid, "save_money_claim");
    return reply::Data(
        Json{{"saveMoneyPackage", Json::array({{{"value", paid}, {"type", "CHIP"}, {"id", ""}}})}});
}

}  // namespace

// Registered as events, so Route has required a signed-in session before any of these runs.
void RegisterSaveMoneyHandlers(Router& router) {
    router.OnEvent("save_money_get", Get);
    router.OnEvent("save_money_add", Add);
    router.OnEvent("save_money_level_up", LevelUp);
    router.OnEvent("save_money_claim_valid", ClaimValid);
}

}  // namespace devserver
