// The account service's events: the full account record, name changes, the statistics
// counters and the chip transactions decided by the game servers, with the balance push that
// follows a change.
#include <array>
#include <string_view>

#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/ChipLedger.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/WebServiceServer.h"
#include "devserver/webservice/WebServiceStore.h"
#include "platform/engine/Text.h"

namespace devserver {
namespace {

constexpr int64_t kMaxStatisticsCount = 100;
constexpr size_t kMaxTransactions = 100;
// These match the members of the default profile's statistics; keep both lists in step when adding
// a counter.
constexpr std::array<std::string_view, 8> kStatistics = {"games",      "gamesWon", "chopPig",
                                                         "whiteWin",   "keepPig",  "combStraight",
                                                         "fourOfKind", "gemUseds"};

// Treats a deleted account like one that never existed, so callers get either a usable record or
// the exception.
AccountRecord LiveAccount(RequestContext& ctx, const std::string& id) {
    auto account = ctx.store.AccountById(id);
    if (!account || account->deleted)
        throw RequestError("user_not_exists");
    return *account;
}

Json AccountGet(RequestContext& ctx) {
    std::string target = attr::StringOr(ctx.request, "targetId", "");
    if (target.empty() || target == "NaN")
        target = ctx.session.accountId;
    // The own record whole; another player's only as others see it. Rebuilt only when the
    // store changed since the last reply of that view.
    const bool own = target == ctx.session.accountId;
    // The view is part of the key because one account has two replies: "own:7" holds the full
    // record and "other:7" the reduced one. With the bare id, another player could be handed the
    // full record.
    const std::string key = (own ? "own:" : "other:") + target;
    Database& db = ctx.store.Db();
    // Held from reading the version to storing the reply, so other threads using this lock cannot
    // change the data halfway.
    auto lock = db.Lock();
    const ContentVersion before = db.Version();
    // A hit skips LiveAccount, so deleting an account has to change the version for this to stay
    // right.
    if (auto cached = ctx.store.AccountReplies().Find(key, before))
        return reply::Data(Json{{"accountData", std::move(*cached)}});
    AccountProfiles profiles(db);
    const AccountRecord account = LiveAccount(ctx, target);
    Json data = own ? profiles.AccountJson(account) : profiles.OtherPlayerJson(account);
    // Building the reply may itself write, as the AccountProfiles constructor can create its
    // table. If the version moved, the data is still sent but not kept.
    if (db.Version() == before)
        ctx.store.AccountReplies().Put(key, before, data);
    return reply::Data(Json{{"accountData", std::move(data)}});
}

Json UpdateName(RequestContext& ctx) {
    std::string name = ServiceBooks::PlayerName(ctx.request, "name");
    // Called only for its exception: a missing or deleted account is refused before the name is
    // written.
    LiveAccount(ctx, ctx.session.accountId);
    ctx.store.SetName(ctx.session.accountId, name);
    // A chosen name ends the new-player set-up.
    auto lock = ctx.store.Db().Lock();
    Statement s(ctx.store.Db(), "UPDATE accounts SET new_player = 0 WHERE id = ?1");
    s.Bind(1, ctx.session.accountId).Run();
    return reply::Data(Json{{"name", name}});
}

Json StatisticsCount(RequestContext& ctx) {
    std::string id = attr::String(ctx.request, "statisticsId");
    bool known = false;
    for (std::string_view k : kStatistics)
        known = known || k == id;
    if (!known)
        throw RequestError("invalid_statisticsId");
    int64_t count = attr::Int64(ctx.request, "count");
    // Out-of-range counts are refused, not clipped: 1 and 100 pass, 0 and 101 do not.
    if (count < 1 || count > kMaxStatisticsCount)
        throw RequestError("invalid_count");
    AccountProfiles profiles(ctx.store.Db());
    // Covers both the read and the write, so two requests counting at once cannot overwrite each
    // other's sum.
    auto lock = ctx.store.Db().Lock();
    Json profile = profiles.Get(ctx.session.accountId);
    Json& statistics = profile["statistics"];
    // The fallback to 0 is needed because a stored statistics object replaces the default one
    // whole and may lack this counter. A stored 12 with a count of 3 becomes 15.
    statistics[id] = statistics.value(id, int64_t{0}) + count;
    profiles.Put(ctx.session.accountId, profile);
    return reply::Data(Json{{"statistics", statistics}});
}

Json AccountTransaction(RequestContext& ctx) {
    auto jsonData = ctx.request.find("jsonData");
    if (jsonData == ctx.request.end() || !jsonData->is_object())
        throw RequestError("invalid_jsonData");
    auto list = jsonData->find("transactions");
    // An empty list is an error too, so a successful reply names at least one transaction.
    if (list == jsonData->end() || !list->is_array() || list->empty() ||
        list->size() > kMaxTransactions)
        throw RequestError("invalid_transactions");
    ChipLedger ledger(ctx.store.Db());
    Json applied = Json::array();
    for (const Json& item : *list) {
        if (!item.is_object())
            throw RequestError("invalid_transactions");
        std::string transactionId = attr::String(item, "transactionId");
        // The amount, type and log the client sends are not used: the ledger holds the truth.
        auto result = ledger.Apply(ctx.session.accountId, transactionId);
        // Built from the ledger's entry, not from the request, and added whether or not a push
        // follows.
        applied.push_back(Json{
            {"id", result.entry.id}, {"type", result.entry.type}, {"change", result.entry.change}});
        // Without result.now nothing is pushed, though the entry is still in the reply. Gem has
        // its own message; any other currency is reported as chips.
        if (result.now && result.entry.currency == Currency::Gem) {
            ctx.server.Push(ctx.session.accountId, "currency_update_gem_msg",
                            Json{{"gem", result.balance},
                                 {"gemChange", result.entry.change},
                                 {"log", result.entry.log}});
        } else if (result.now) {
            ctx.server.Push(ctx.session.accountId, "currency_update_chip_msg",
                            Json{{"chip", result.balance},
                                 {"chipChange", result.entry.change},
                                 {"log", result.entry.log}});
        }
    }
    return reply::Data(Json{{"transactions", std::move(applied)}});
}

}  // namespace

void RegisterAccountServiceHandlers(Router& router) {
    router.OnEvent("account_get", AccountGet);
    router.OnEvent("account_update_name", UpdateName);
    router.OnEvent("account_statistics_count", StatisticsCount);
    router.OnEvent("account_transaction", AccountTransaction);
}

}  // namespace devserver
