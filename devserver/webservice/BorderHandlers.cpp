// The player's own borders and avatar: the owned borders a page at a time, equipping one of
// them (owned only), the avatar's look with the gem price of a new one, and the renewal, which
// the backend charges itself: refused when the gems fall short, the new balance pushed.
#include <array>

#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/OwnedBorders.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/WebServiceServer.h"

namespace devserver {
namespace {

using B = ServiceBooks;

constexpr int64_t kMaxPageLimit = 100;
// The gem price of a new avatar, the same for every change.
constexpr int64_t kAvatarCostGems = 20;
constexpr int kSkinChoices = 5;
constexpr std::array<const char*, 4> kSkinParts = {"body", "face", "hair", "kit"};

Json OwnerBorders(RequestContext& ctx) {
    B::Me(ctx);
    int64_t page = attr::Int64(ctx.request, "page");
    int64_t limit = attr::Int64(ctx.request, "limit");
    if (page < 0)
        throw RequestError("invalid_page");
    if (limit < 1 || limit > kMaxPageLimit)
        throw RequestError("invalid_limit");
    Json owned = OwnedBorders::Get(ctx.store, ctx.session.accountId);
    Json datas = Json::array();
    int64_t index = 0;
    for (auto& [id, type] : owned.items()) {
        if (index >= page * limit && index < (page + 1) * limit)
            datas.push_back(
                Json{{"borderId", id}, {"borderType", type}, {"userId", ctx.session.accountId}});
        ++index;
    }
    return reply::Data(Json{{"paginationOwnerBorderDatas",
                             {{"datas", datas}, {"total", static_cast<int64_t>(owned.size())}}}});
}

Json EquipBorder(RequestContext& ctx) {
    B::Me(ctx);
    std::string borderId = attr::String(ctx.request, "borderId");
    if (!OwnedBorders::Get(ctx.store, ctx.session.accountId).contains(borderId))
        throw RequestError("border_not_owned");
    AccountProfiles profiles(ctx.store.Db());
    Json profile = profiles.Get(ctx.session.accountId);
    profile["borderId"] = borderId;
    profiles.Put(ctx.session.accountId, profile);
    return reply::Data();
}

Json AvatarData(const Json& skin) {
    return Json{{"avatarData", {{"cost", kAvatarCostGems}, {"skin", skin}}}};
}

Json AvatarGet(RequestContext& ctx) {
    B::Me(ctx);
    return reply::Data(
        AvatarData(AccountProfiles(ctx.store.Db()).Get(ctx.session.accountId)["skin"]));
}

// A look other than the current one: each part drawn at random, the kit moved on when all four
// came out the same.
Json NewSkin(const Json& current) {
    Json skin = Json::object();
    for (const char* part : kSkinParts) {
        int choice = 1 + static_cast<int>(std::stoul(WebServiceStore::RandomHex(2), nullptr, 16) %
                                          kSkinChoices);
        skin[part] = std::string(part) + "_" + std::to_string(choice);
    }
    if (skin == current) {
        std::string kit = skin["kit"].get<std::string>();
        int number = std::stoi(kit.substr(kit.find('_') + 1));
        skin["kit"] = "kit_" + std::to_string(number % kSkinChoices + 1);
    }
    return skin;
}

Json AvatarNew(RequestContext& ctx) {
    AccountRecord me = B::Me(ctx);
    const int64_t cost = kAvatarCostGems;
    Database& db = ctx.store.Db();
    AccountProfiles profiles(db);
    Json skin;
    int64_t balance = 0;
    {
        Database::Transaction renew(db);
        auto charged = B::Credit(ctx, me.id, "gems", -cost, "avatar_new");
        if (!charged)
            throw RequestError("not_enough_gem");
        balance = *charged;
        Json profile = profiles.Get(me.id);
        skin = NewSkin(profile["skin"]);
        profile["skin"] = skin;
        profiles.Put(me.id, profile);
        renew.Commit();
    }
    B::PushBalance(ctx, me.id, "gems", balance, -cost, "avatar_new");
    return reply::Data(AvatarData(skin));
}

}  // namespace

void RegisterBorderHandlers(Router& router) {
    router.OnEvent("border_owner_gets", OwnerBorders);
    router.OnEvent("border_user_equip", EquipBorder);
    router.OnEvent("avatar_get", AvatarGet);
    router.OnEvent("avatar_new", AvatarNew);
}

}  // namespace devserver
