// The carrying over of an account of the earlier backend: the account registered with the old
// id ("RegistrationRequest" with "accountId") takes that old record's balances, statistics,
// experience, gifts and borders once. What the request carries is not taken: the record the
// backend holds decides.
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/OldAccounts.h"
#include "devserver/webservice/OwnedBorders.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"

namespace devserver {
namespace {

using B = ServiceBooks;

// A missing key and a value of another type both give the fallback; a number stored as 12.0 is not
// an integer and gives it too.
int64_t WholeOr(const Json& record, const char* key, int64_t fallback = 0) {
    auto it = record.find(key);
    return it != record.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

// Copies the whole numbers of the record's object into the profile's object of that name.
void CopyNumbers(const Json& record, const char* key, Json& profile) {
    auto from = record.find(key);
    if (from == record.end() || !from->is_object())
        return;
    // The profile decides which names exist: a number in the record under a name the profile lacks
    // is dropped, and a profile entry without a whole number in the record keeps its value.
    for (auto& [name, value] : profile[key].items())
        if (auto it = from->find(name); it != from->end() && it->is_number_integer())
            value = it->get<int64_t>();
}

// Accepts borders either as an array of ids, all added as NORMAL, or as an object of id to type.
// The worn border is set only in the profile passed in, so the caller must store the profile
// afterwards.
void TakeBorders(WebServiceStore& store, const std::string& accountId, const Json& record,
                 Json& profile) {
    const Json borders = record.value("borders", Json());
    if (borders.is_array()) {
        for (const Json& id : borders)
            if (id.is_string() && !id.get<std::string>().empty())
                OwnedBorders::Add(store, accountId, id.get<std::string>(), OwnedBorders::NORMAL);
    } else if (borders.is_object()) {
        for (auto& [id, type] : borders.items())
            OwnedBorders::Add(store, accountId, id,
                              type.is_string() ? type.get<std::string>() : OwnedBorders::NORMAL);
    }
    // A record without "borderId" wears the first border; an empty one leaves the profile's border
    // alone. The worn border is also added as owned, since the list may not name it.
    std::string worn = record.value("borderId", std::string(OwnedBorders::FIRST_BORDER));
    if (!worn.empty()) {
        OwnedBorders::Add(store, accountId, worn, OwnedBorders::NORMAL);
        profile["borderId"] = worn;
    }
}

Json TransferAccount(RequestContext& ctx) {
    AccountRecord me = B::Me(ctx);
    OldAccounts old(ctx.store);
    // The old id comes from the backend's own link to this account, so the request cannot choose
    // whose record is taken.
    auto oldId = old.OldIdOf(me.id);
    if (!oldId)
        throw RequestError("not_allowed");
    Database& db = ctx.store.Db();
    AccountProfiles profiles(db);
    int64_t chips = 0, gems = 0;
    int64_t chipChange = 0, gemChange = 0;
    {
        // Taking the record, both credits and the profile change belong to one transaction, so a
        // throw before the commit does not leave the old record used up with nothing carried over.
        Database::Transaction take(db);
        Json record = old.Take(*oldId);
        // The readers below need an object; an empty one makes each of them fall back to its
        // default.
        if (!record.is_object())
            record = Json::object();
        // The old balance replaces the current one rather than adding to it, so the credit is the
        // difference: an old 5000 against a current 2000 gives 3000, and an old 500 gives -1500. A
        // missing or negative old balance counts as 0.
        chipChange = std::max<int64_t>(0, WholeOr(record, "chip")) - me.chips;
        gemChange = std::max<int64_t>(0, WholeOr(record, "gem")) - me.gems;
        auto chipBalance = B::Credit(ctx, me.id, "chips", chipChange, "transfer_account");
        auto gemBalance = B::Credit(ctx, me.id, "gems", gemChange, "transfer_account");
        if (!chipBalance || !gemBalance)
            throw RequestError("user_not_exists");
        chips = *chipBalance;
        gems = *gemBalance;
        Json profile = profiles.Get(me.id);
        CopyNumbers(record, "experience", profile);
        CopyNumbers(record, "statistics", profile);
        profile["purchasedCount"] = WholeOr(record, "purchasedCount");
        // The record maps gift id to number, while the profile holds a list: {"7": 3} becomes
        // {"giftId": "7", "number": 3}. The list replaces the profile's earlier gifts.
        Json gifts = Json::array();
        if (auto it = record.find("ingameGifts"); it != record.end() && it->is_object())
            for (auto& [giftId, number] : it->items())
                if (number.is_number_integer())
                    gifts.push_back(Json{{"giftId", giftId}, {"number", number.get<int64_t>()}});
        profile["ingameGift"] = Json{{"gifts", gifts}, {"point", WholeOr(record, "giftPoint")}};
        TakeBorders(ctx.store, me.id, record, profile);
        profiles.Put(me.id, profile);
        take.Commit();
    }
    // Both pushes wait for the commit and carry the balances that Credit returned, with the signed
    // change.
    B::PushBalance(ctx, me.id, "chips", chips, chipChange, "transfer_account");
    B::PushBalance(ctx, me.id, "gems", gems, gemChange, "transfer_account");
    return reply::Data();
}

}  // namespace

void RegisterTransferHandlers(Router& router) {
    router.OnEvent("transfer_account", TransferAccount);
}

}  // namespace devserver
