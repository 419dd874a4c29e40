// The first answers of the services the app loads after each login (leaderboard, friends,
// avatar, level): what a fresh local deployment holds. The areas that own these events
// complete them.
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceStore.h"

namespace devserver {
namespace {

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

Json Avatar(RequestContext& ctx) {
    AccountProfiles profiles(ctx.store.Db());
    return reply::Data(Json{{"avatar", profiles.Get(ctx.session.accountId)["skin"]}});
}

Json Levels(RequestContext&) {
    return reply::Data(Json{{"levelData", {{"claimeds", Json::object()}}}});
}

}  // namespace

void RegisterStartupHandlers(Router& router) {
    router.OnEvent("leaderboard_get", Leaderboard);
    router.OnEvent("friend_get", Friends);
    router.OnEvent("friend_request_get", FriendRequests);
    router.OnEvent("avatar_get", Avatar);
    router.OnEvent("level_get", Levels);
}

}  // namespace devserver
