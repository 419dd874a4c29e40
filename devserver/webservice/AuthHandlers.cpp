// The Facebook login and link: the access token is checked with the Facebook stand-in, and
// only the id it answers for is used, never one the client names.
#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/WebServiceStore.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Text.h"
#include "platform/services/FacebookGraph.h"

namespace devserver {
namespace {

constexpr size_t kMaxNameChars = 50;
constexpr size_t kMaxTokenBytes = 4096;

platform::IFacebookGraph& Graph() {
    return platform::LocalFacebookGraph::Shared();
}

platform::FacebookUser CheckedUser(const Json& request) {
    std::string token = attr::String(request, "accessToken");
    if (token.size() > kMaxTokenBytes)
        throw RequestError("invalid_accessToken");
    auto user = Graph().Me(token);
    if (!user || user->id.empty())
        throw RequestError("facebook_token_invalid");
    return *user;
}

Json FacebookConnect(RequestContext& ctx) {
    platform::FacebookUser user = CheckedUser(ctx.request);
    bool link = attr::BoolOr(ctx.request, "linkToCurrentPlayer", false);
    AccountProfiles profiles(ctx.store.Db());
    if (link) {
        if (ctx.session.accountId.empty())
            throw RequestError("not_authenticated");
        auto account = ctx.store.AccountById(ctx.session.accountId);
        if (!account || account->deleted)
            throw RequestError("not_authenticated");
        profiles.LinkFacebook(account->id, user.id);
        return reply::Data(Json{{"facebookId", user.id}});
    }

    std::optional<AccountRecord> account;
    if (auto id = profiles.AccountByFacebook(user.id))
        account = ctx.store.AccountById(*id);
    if (account && account->deleted)
        throw RequestError("authenticate_error_player_removed");
    if (!account) {
        std::string name = engine::text::Left(engine::text::Trim(user.name), kMaxNameChars);
        if (name.empty() || !engine::text::IsValidUtf8(name))
            name = "#guest" + WebServiceStore::RandomHex(3);
        account = ctx.store.CreateAccount(std::nullopt, std::nullopt, "", name);
        profiles.LinkFacebook(account->id, user.id);
    }
    int64_t remain = account->bannedUntilMs - engine::Clock::NowUtcMs();
    if (remain > 0)
        throw RequestError(
            "player_banned",
            Json{{"id", account->id}, {"messageBan", account->banMessage}, {"remainTime", remain}});
    ctx.session.accountId = account->id;
    Json out = Json::object();
    out["accessToken"] = ctx.store.CreateSession(account->id);
    out["userId"] = account->id;
    out["displayName"] = account->name;
    out["newPlayer"] = account->newPlayer;
    return out;
}

}  // namespace

void RegisterAuthHandlers(Router& router) {
    router.OnRequest(".FacebookConnectRequest", FacebookConnect, Router::Access::Anyone);
}

}  // namespace devserver
