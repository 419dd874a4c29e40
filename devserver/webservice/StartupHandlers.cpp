// The first answers of the services the app loads after each login (shop, leaderboard,
// friends, border, avatar, level, VIP, piggy bank): what a fresh local deployment holds. The
// areas that own these events complete them.
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceStore.h"

namespace devserver {
namespace {

Json Shops(RequestContext&) {
    return reply::Data(Json{{"shops", Json::array()}});
}

Json Sales(RequestContext&) {
    return reply::Data(Json{{"sales", Json::array()}});
}

Json Leaderboard(RequestContext& ctx) {
    std::string id = attr::String(ctx.request, "leaderboardId");
    return reply::Data(Json{{"leaderboardId", id}, {"datas", Json::array()}, {"myRank", nullptr}});
}

Json Friends(RequestContext&) {
    return reply::Data(Json{{"friends", Json::array()}});
}

Json FriendRequests(RequestContext&) {
    return reply::Data(Json{{"friendRequests", Json::array()}});
}

Json Border(RequestContext& ctx) {
    AccountProfiles profiles(ctx.store.Db());
    return reply::Data(Json{{"borderId", profiles.Get(ctx.session.accountId)["borderId"]}});
}

Json Avatar(RequestContext& ctx) {
    AccountProfiles profiles(ctx.store.Db());
    return reply::Data(Json{{"avatar", profiles.Get(ctx.session.accountId)["skin"]}});
}

Json Levels(RequestContext&) {
    return reply::Data(Json{{"levelData", {{"claimeds", Json::object()}}}});
}

Json Vip(RequestContext& ctx) {
    AccountProfiles profiles(ctx.store.Db());
    Json profile = profiles.Get(ctx.session.accountId);
    return reply::Data(
        Json{{"vipData", {{"vipLevel", profile["vipLevel"]}, {"vipPoint", profile["vipPoint"]}}}});
}

Json SaveMoney(RequestContext&) {
    return reply::Data(Json{{"saveMoneyData", {{"level", 1}, {"chip", 0}}}});
}

}  // namespace

void RegisterStartupHandlers(Router& router) {
    router.OnEvent("shop_get", Shops);
    router.OnEvent("shop_sale_get", Sales);
    router.OnEvent("leaderboard_get", Leaderboard);
    router.OnEvent("friend_get", Friends);
    router.OnEvent("friend_request_get", FriendRequests);
    router.OnEvent("border_user_get", Border);
    router.OnEvent("avatar_get", Avatar);
    router.OnEvent("level_get", Levels);
    router.OnEvent("vip_get", Vip);
    router.OnEvent("save_money_get", SaveMoney);
}

}  // namespace devserver
