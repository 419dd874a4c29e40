// The player's own borders and avatar: the worn border, the owned borders a page at a time,
// equipping one of them (owned only), the border store from the catalogue with the player's
// marks, buying a border at the catalogue's own price (owned and worn at once), the avatar's
// look with the gem price of a new one, and the renewal. The backend charges itself: refused
// when the gems fall short, the new balance pushed.
#include <array>
#include <optional>
#include <utility>

#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/BorderCatalogue.h"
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

// The page asked for: "page" from 0, "limit" from 1 to kMaxPageLimit.
std::pair<int64_t, int64_t> PageOf(RequestContext& ctx) {
    int64_t page = attr::Int64(ctx.request, "page");
    int64_t limit = attr::Int64(ctx.request, "limit");
    if (page < 0)
        throw RequestError("invalid_page");
    if (limit < 1 || limit > kMaxPageLimit)
        throw RequestError("invalid_limit");
    return {page, limit};
}

Json UserBorder(RequestContext& ctx) {
    B::Me(ctx);
    Json profile = AccountProfiles(ctx.store.Db()).Get(ctx.session.accountId);
    return reply::Data(Json{{"borderUserData", {{"borderId", profile["borderId"]}}}});
}

Json OwnerBorders(RequestContext& ctx) {
    B::Me(ctx);
    auto [page, limit] = PageOf(ctx);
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

// The borders for sale, in the catalogue's order, each marked owned or not; beside the page,
// whether one marked new is not owned yet.
Json ShopBorders(RequestContext& ctx) {
    B::Me(ctx);
    auto [page, limit] = PageOf(ctx);
    Json owned = OwnedBorders::Get(ctx.store, ctx.session.accountId);
    Json datas = Json::array();
    int64_t index = 0;
    bool hasNew = false;
    for (const Json& border : BorderCatalogue::Borders()) {
        if (!border["isSell"].get<bool>())
            continue;
        const bool isOwner = owned.contains(border["id"].get<std::string>());
        hasNew = hasNew || (border["isNew"].get<bool>() && !isOwner);
        if (index >= page * limit && index < (page + 1) * limit) {
            Json item = border;
            item["isOwner"] = isOwner;
            datas.push_back(std::move(item));
        }
        ++index;
    }
    Json out = reply::Data(Json{{"paginationBorderDatas", {{"datas", datas}, {"total", index}}}});
    out["hasNewShopBorder"] = hasNew;
    return out;
}

// Charged the catalogue's price, whatever the request says. The owned check, the charge (an
// update that pays only while the balance covers it), the new border and wearing it are one
// database transaction, so two buys at once are charged once.
Json BuyShopBorder(RequestContext& ctx) {
    AccountRecord me = B::Me(ctx);
    const std::string borderId = attr::String(ctx.request, "borderId");
    std::optional<Json> border = BorderCatalogue::Find(borderId);
    if (!border)
        throw RequestError("border_not_found");
    if (!(*border)["isSell"].get<bool>())
        throw RequestError("border_not_for_sale");
    const int64_t price = (*border)["gem"].get<int64_t>();
    const std::string type = (*border)["borderType"].get<std::string>();
    Database& db = ctx.store.Db();
    int64_t balance = 0;
    {
        Database::Transaction buy(db);
        if (OwnedBorders::Get(ctx.store, me.id).contains(borderId))
            throw RequestError("store_view_is_owner");
        auto charged = B::Credit(ctx, me.id, "gems", -price, "border_shop_buy");
        if (!charged)
            throw RequestError("not_enough_gem");
        balance = *charged;
        OwnedBorders::Add(ctx.store, me.id, borderId, type);
        AccountProfiles profiles(db);
        Json profile = profiles.Get(me.id);
        profile["borderId"] = borderId;
        profiles.Put(me.id, profile);
        buy.Commit();
    }
    if (price != 0)
        B::PushBalance(ctx, me.id, "gems", balance, -price, "border_shop_buy");
    return reply::Data(Json{{"borderData", *border}});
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
    router.OnEvent("border_user_get", UserBorder);
    router.OnEvent("border_owner_gets", OwnerBorders);
    router.OnEvent("border_shop_gets", ShopBorders);
    router.OnEvent("border_shop_buy", BuyShopBorder);
    router.OnEvent("border_user_equip", EquipBorder);
    router.OnEvent("avatar_get", AvatarGet);
    router.OnEvent("avatar_new", AvatarNew);
}

}  // namespace devserver
