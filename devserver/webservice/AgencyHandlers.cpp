// The agency events: an agency account hands its own chips and gems to a player, and reads its
// history from the transaction log. Who may send is the backend's word (the profile's
// "isAgency"), never the client's; the amounts are the request's whole numbers, checked
// against the balances the backend holds.
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/TransactionLog.h"
#include "devserver/webservice/WebServiceServer.h"

namespace devserver {
namespace {

using B = ServiceBooks;

// The history the agency screen shows: its newest rows.
constexpr int HISTORY_ROWS = 100;

// A balance that would pass what an int64 holds refuses the transfer.
void CheckRoom(int64_t balance, int64_t add) {
    int64_t sum = 0;
    if (__builtin_add_overflow(balance, add, &sum))
        throw RequestError("invalid_change");
}

Json AgencyTransaction(RequestContext& ctx) {
    AccountRecord me = B::Me(ctx);
    Database& db = ctx.store.Db();
    AccountProfiles profiles(db);
    if (!profiles.Get(me.id).value("isAgency", false))
        throw RequestError("agency_error_not_agency");
    const std::string toId = attr::String(ctx.request, "toId");
    if (toId == me.id)
        throw RequestError("agency_error_same_id");
    const int64_t chip = attr::Int64Or(ctx.request, "chip", 0);
    const int64_t gem = attr::Int64Or(ctx.request, "gem", 0);
    if (chip < 0 || gem < 0)
        throw RequestError("agency_error_negative_currency");
    if (chip == 0 && gem == 0)
        throw RequestError("agency_error_no_input_currency");

    int64_t myChips = 0, myGems = 0, theirChips = 0, theirGems = 0;
    {
        // Both sides, both currencies and the count are one unit: all or nothing.
        Database::Transaction unit(db);
        auto target = ctx.store.AccountById(toId);
        if (!target || target->deleted)
            throw RequestError("agency_error_user_not_exists");
        auto sender = ctx.store.AccountById(me.id);
        if (!sender)
            throw RequestError("user_not_exists");
        if (gem > sender->gems)
            throw RequestError("agency_error_no_enough_gem");
        if (chip > sender->chips)
            throw RequestError("agency_error_no_enough_chip");
        CheckRoom(target->chips, chip);
        CheckRoom(target->gems, gem);
        const std::string sent = "transfer to " + target->name + " (" + toId + ")";
        const std::string received = "transfer from " + me.name + " (" + me.id + ")";
        auto move = [&](const char* column, int64_t amount, int64_t& mine, int64_t& theirs) {
            auto from = B::Credit(ctx, me.id, column, -amount, sent);
            auto to = B::Credit(ctx, toId, column, amount, received);
            if (!from || !to)
                throw RequestError(std::string_view(column) == "gems"
                                       ? "agency_error_no_enough_gem"
                                       : "agency_error_no_enough_chip");
            mine = *from;
            theirs = *to;
        };
        move("chips", chip, myChips, theirChips);
        move("gems", gem, myGems, theirGems);
        profiles.CountAgencyTransfer(me.id);
        ctx.server.Step("agency_moved");
        unit.Commit();
    }
    // Each side hears both of its balances.
    B::PushBalance(ctx, me.id, "chips", myChips, -chip, "agency_transfer");
    B::PushBalance(ctx, me.id, "gems", myGems, -gem, "agency_transfer");
    B::PushBalance(ctx, toId, "chips", theirChips, chip, "agency_transfer");
    B::PushBalance(ctx, toId, "gems", theirGems, gem, "agency_transfer");
    return reply::Data();
}

Json AgencyTransactionGet(RequestContext& ctx) {
    AccountRecord me = B::Me(ctx);
    return reply::Data(
        Json{{"transactions", TransactionLog::Page(ctx.store, me.id, 0, HISTORY_ROWS)}});
}

}  // namespace

void RegisterAgencyHandlers(Router& router) {
    router.OnEvent("agency_transaction", AgencyTransaction);
    router.OnEvent("agency_transaction_get", AgencyTransactionGet);
}

}  // namespace devserver
