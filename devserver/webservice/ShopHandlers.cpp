// The chip and gem shops: the pack catalogue, the running sale-offs, and the validation of a
// store purchase. A receipt is granted once: its signature, product and transaction are
// checked, and the grant (balance, VIP points, paying-user mark and purchase count) is written
// in one database transaction with the receipt's mark. The amount is the pack's with the
// running sale-off, never what a client claims.
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/ShopCatalogue.h"
#include "devserver/webservice/StoreReceipts.h"
#include "devserver/webservice/VipPoints.h"
#include "devserver/webservice/WebServiceServer.h"
#include "platform/engine/Clock.h"

namespace devserver {
namespace {

using B = ServiceBooks;

Json ShopGet(RequestContext& ctx) {
    B::Me(ctx);
    return reply::Data(Json{{"shops", ShopCatalogue::Packs()["shops"]},
                            {"gemShops", ShopCatalogue::Packs()["gemShops"]}});
}

Json SaleGet(RequestContext& ctx) {
    B::Me(ctx);
    ShopCatalogue sales(ctx.store.Db());
    return reply::Data(Json{{"sales", sales.RunningSaleOffs(engine::Clock::NowUtcMs())}});
}

// Request and pack checks come first, then the receipt check, and only then does anything reach
// the database. The mark, the credit and the profile change share one transaction, and the balance
// push waits until it has committed. Each refusal is a RequestError thrown before the commit.
Json BuyValid(RequestContext& ctx, bool gem) {
    AccountRecord me = B::Me(ctx);
    std::string shopId = attr::String(ctx.request, "shopId");
    std::string receipt = attr::StringOr(ctx.request, "receipts", "");
    if (attr::BoolOr(ctx.request, "isEditor", false))
        throw RequestError("invalid_receipt");
    // Only the list matching the event is searched, so a gem pack's id sent to the chip event
    // finds nothing there, unless a chip pack has the same id.
    std::optional<Json> pack =
        gem ? ShopCatalogue::FindGemPack(shopId) : ShopCatalogue::FindChipPack(shopId);
    if (!pack)
        throw RequestError("shop_not_exists");
    // A pack without the "available" key counts as unavailable.
    if (!pack->value("available", false))
        throw RequestError("shop_not_available");
    const char* amountKey = gem ? "gem" : "current_chip";
    // A missing key reads as null here, so one type test covers both an absent and a mistyped
    // value. The unguarded reads of the product and the amount below rely on it.
    if (!pack->value(amountKey, Json()).is_number_integer() ||
        !pack->value("androidProductId", Json()).is_string())
        throw RequestError("invalid_shop_config");
    std::string product = (*pack)["androidProductId"].get<std::string>();
    // The expected product is taken from the pack, so a receipt for another product fails here
    // even when its signature is good.
    std::string transaction = StoreReceipts::Check(ctx.server.StorePublicKey(), receipt, product);

    Database& db = ctx.store.Db();
    ShopCatalogue catalogue(db);
    StoreReceipts receipts(db);
    AccountProfiles profiles(db);
    const char* column = gem ? "gems" : "chips";
    // The percent is a share, not a whole number: a pack of 1000 with 0.5 running gives 1000 + 500
    // = 1500. The sale-off counted is the one running when the receipt is validated.
    int64_t amount =
        ShopCatalogue::WithSale((*pack)[amountKey].get<int64_t>(),
                                catalogue.SalePercent(shopId, engine::Clock::NowUtcMs()));
    int64_t vipPoint = pack->value("vipPoint", Json()).is_number_integer()
                           ? (*pack)["vipPoint"].get<int64_t>()
                           : 0;
    int64_t balance = 0;
    {
        Database::Transaction grant(db);
        // Marking comes before the credit, so a transaction id already granted throws before any
        // balance moves.
        receipts.MarkGranted(transaction, me.id, product);
        auto credited = B::Credit(ctx, me.id, column, amount, gem ? "shop_gem" : "shop_chip");
        // Throwing here skips the commit, so the receipt's mark is not kept for an account that
        // could not be credited.
        if (!credited)
            throw RequestError("user_not_exists");
        balance = *credited;
        Json profile = profiles.Get(me.id);
        VipPoints::Add(profile, vipPoint, B::Config(ctx.store, "vipConfig"));
        profile["paidUser"] = true;
        profile["purchasedCount"] = profile.value("purchasedCount", 0) + 1;
        profiles.Put(me.id, profile);
        grant.Commit();
    }
    // Sent after the commit, so the client never hears of a balance that was undone.
    B::PushBalance(ctx, me.id, column, balance, amount, gem ? "shop_gem" : "shop_chip");
    Json package = Json{{"value", amount}, {"type", gem ? "GEM" : "CHIP"}, {"id", shopId}};
    return reply::Data(Json{{"packageShops", Json::array({package})}});
}

}  // namespace

void RegisterShopHandlers(Router& router) {
    router.OnEvent("shop_get", ShopGet);
    router.OnEvent("shop_sale_get", SaleGet);
    router.OnEvent("shop_chip_buy_valid", [](RequestContext& ctx) { return BuyValid(ctx, false); });
    router.OnEvent("shop_gem_buy_valid", [](RequestContext& ctx) { return BuyValid(ctx, true); });
}

}  // namespace devserver
