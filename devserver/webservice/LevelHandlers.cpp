// Level rewards: each configured tier pays its rewards once to a player whose level has reached
// the tier's threshold. The level is the one of the account's profile, which only the game servers
// raise.
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/WebServiceStore.h"

namespace devserver {
namespace {

using B = ServiceBooks;

// Answers with the stored claims keyed by level id, as LevelClaim wrote them; whether a tier has
// been reached is decided only there.
Json LevelGet(RequestContext& ctx) {
    B::Me(ctx);
    Json claimed = B::PlayerValue(ctx.store, "level.claimed", ctx.session.accountId);
    return reply::Data(Json{{"levelData", {{"claimeds", claimed}}}});
}

Json LevelClaim(RequestContext& ctx) {
    B::Me(ctx);
    std::string levelId = attr::String(ctx.request, "levelId");
    // tier points into this local list, so levels must stay alive and unchanged until the rewards
    // are read. An id matches only as a JSON string: a configured number 3 does not match "3". Of
    // two tiers with one id the last is taken, since the loop runs on.
    Json levels = B::Config(ctx.store, "levelConfig").value("levels", Json::array());
    const Json* tier = nullptr;
    if (levels.is_array())
        for (const auto& l : levels)
            if (l.is_object() && l.value("id", Json()) == levelId)
                tier = &l;
    if (!tier)
        throw RequestError("level_not_exists");
    auto threshold = tier->find("level_max");
    if (threshold == tier->end() || !threshold->is_number_integer())
        throw RequestError("invalid_level_config");
    // A profile without an integer level counts as level 0. With level_max 10, level 9 is refused
    // and level 10 passes.
    Json experience = AccountProfiles(ctx.store.Db()).Get(ctx.session.accountId)["experience"];
    int64_t level = experience.is_object() && experience.value("level", Json()).is_number_integer()
                        ? experience["level"].get<int64_t>()
                        : 0;
    if (level < threshold->get<int64_t>())
        throw RequestError("level_not_reached");
    Json claimed = B::PlayerValue(ctx.store, "level.claimed", ctx.session.accountId);
    if (claimed.contains(levelId))
        throw RequestError("level_already_claimed");
    Json rewards = tier->value("packages", Json::array());
    // Checked before the claim is stored, so rewards refused here leave the tier unclaimed.
    B::CheckPackages(rewards);
    // Stored before PayPackages runs, so a repeat after a failed payment ends in
    // level_already_claimed and pays nothing.
    claimed[levelId] = true;
    B::SetPlayerValue(ctx.store, "level.claimed", ctx.session.accountId, claimed);
    return reply::Data(
        Json{{"packages", B::PayPackages(ctx, ctx.session.accountId, rewards, "level_claim")}});
}

}  // namespace

void RegisterLevelHandlers(Router& router) {
    router.OnEvent("level_get", LevelGet);
    router.OnEvent("level_claim", LevelClaim);
}

}  // namespace devserver
