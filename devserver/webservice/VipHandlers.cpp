// VIP: the player's level from the points their purchases earned, and each level's reward paid
// once to a player who has reached it. The claimed mark and the check are one database
// transaction, so repeated claims pay once.
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/StoreReceipts.h"
#include "devserver/webservice/VipPoints.h"

namespace devserver {
namespace {

using B = ServiceBooks;

Json VipGet(RequestContext& ctx) {
    B::Me(ctx);
    Json profile = AccountProfiles(ctx.store.Db()).Get(ctx.session.accountId);
    Json claimed = B::PlayerValue(ctx.store, "vip.claimed", ctx.session.accountId);
    return reply::Data(
        Json{{"vipData", VipPoints::Data(profile, claimed, B::Config(ctx.store, "vipConfig"))}});
}

Json VipClaim(RequestContext& ctx) {
    B::Me(ctx);
    std::string vipId = attr::String(ctx.request, "vipId");
    Json config = B::Config(ctx.store, "vipConfig");
    std::optional<Json> entry;
    for (const Json& level : VipPoints::Levels(config))
        if (level["id"] == vipId && !entry)
            entry = level;
    if (!entry)
        throw RequestError("vip_not_exists");
    Json rewards = entry->value("packages", Json::array());
    B::CheckPackages(rewards);
    {
        Database::Transaction claim(ctx.store.Db());
        Json profile = AccountProfiles(ctx.store.Db()).Get(ctx.session.accountId);
        int64_t points = profile.value("vipPoint", Json()).is_number_integer()
                             ? profile["vipPoint"].get<int64_t>()
                             : 0;
        if (VipPoints::LevelFor(points, config) < (*entry)["vipLevel"].get<int32_t>())
            throw RequestError("vip_not_reached");
        Json claimed = B::PlayerValue(ctx.store, "vip.claimed", ctx.session.accountId);
        if (claimed.contains(vipId))
            throw RequestError("vip_already_claimed");
        claimed[vipId] = true;
        B::SetPlayerValue(ctx.store, "vip.claimed", ctx.session.accountId, claimed);
        claim.Commit();
    }
    // Marked before paying, so no failure can leave a paid reward open for another claim.
    return reply::Data(
        Json{{"packages", B::PayPackages(ctx, ctx.session.accountId, rewards, "vip_claim")}});
}

}  // namespace

void RegisterVipHandlers(Router& router) {
    router.OnEvent("vip_get", VipGet);
    router.OnEvent("vip_claim", VipClaim);
}

}  // namespace devserver
