// In-table gifts. The sender is the session's player; the receivers are those of the asked
// players who are at the sender's table (the server's record, the realtime server's for card
// tables, not the request's list; bots are no one's account there, so a gift to a bot is
// dropped and not paid for); the price is the configured one in chips and gems, VIP gifts only
// for VIP players, paid once per receiver in the same transaction as the deliveries, and the
// push goes to everyone at the table.
#include <algorithm>
#include <set>

#include "devserver/webservice/AccountProfiles.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/TablePlace.h"
#include "devserver/webservice/WebServiceServer.h"
#include "devserver/webservice/WebServiceStore.h"

namespace devserver {
namespace {

using B = ServiceBooks;

constexpr size_t MAX_TARGETS = 100;

std::vector<std::string> StringList(const Json& value, const char* name) {
    if (!value.is_array() || value.size() > MAX_TARGETS)
        throw RequestError(std::string("invalid_") + name);
    std::vector<std::string> out;
    for (const auto& v : value) {
        if (!v.is_string())
            throw RequestError(std::string("invalid_") + name);
        out.push_back(v.get<std::string>());
    }
    return out;
}

Json GiftData(WebServiceStore& store, const std::string& accountId) {
    Json held = B::PlayerValue(store, "gift.held", accountId);
    return Json{{"id", accountId}, {"giftId", held.value("giftId", std::string())}};
}

Json GiftSend(RequestContext& ctx) {
    auto me = B::Me(ctx);
    std::string giftId = attr::String(ctx.request, "giftId");
    Json gifts = B::Config(ctx.store, "ingameGiftConfig").value("gifts", Json::object());
    auto gift = gifts.is_object() ? gifts.find(giftId) : gifts.end();
    if (gift == gifts.end() || !gift->is_object())
        throw RequestError("gift_not_exists");
    // Per receiver: the chip price ("chip", else "price") and the gem price, both charged.
    auto amount = [&](const char* name, int64_t fallback) {
        const Json value = gift->value(name, Json(fallback));
        return value.is_number_integer() ? value.get<int64_t>() : -1;
    };
    const int64_t chipPrice = amount("chip", amount("price", 0));
    const int64_t gemPrice = amount("gem", 0);
    const int64_t score = std::max<int64_t>(0, amount("score", 0));
    if (chipPrice < 0 || gemPrice < 0)
        throw RequestError("invalid_gift_config");
    const Json vipOnly = gift->value("vip", Json(false));
    if (vipOnly.is_boolean() && vipOnly.get<bool>()) {
        const Json level = AccountProfiles(ctx.store.Db()).Get(me.id).value("vipLevel", Json(0));
        if (!level.is_number() || level.get<double>() <= 0)
            throw RequestError("gift_vip_only");
    }

    auto place = PlaceOf(ctx.server, me.id);
    if (!place)
        throw RequestError("not_in_table");
    const std::vector<std::string>& atTable = place->everyone;
    auto asked = StringList(ctx.request.value("toPlayerIds", Json::array()), "toPlayerIds");
    std::vector<std::string> receivers;
    std::set<std::string> seen;
    for (const auto& id : asked) {
        if (id == me.id || !seen.insert(id).second)
            continue;
        if (std::find(atTable.begin(), atTable.end(), id) != atTable.end())
            receivers.push_back(id);
    }
    if (receivers.empty())
        throw RequestError("invalid_toPlayerIds");
    const auto count = static_cast<int64_t>(receivers.size());
    int64_t chipCost = 0;
    int64_t gemCost = 0;
    if (__builtin_mul_overflow(chipPrice, count, &chipCost) ||
        __builtin_mul_overflow(gemPrice, count, &gemCost))
        throw RequestError("invalid_gift_config");
    // Both prices and every delivery in one unit: a sender who cannot pay all pays nothing
    // (checked before any balance moves, so that no balance is announced and then undone).
    Database::Transaction unit(ctx.store.Db());
    me = B::Me(ctx);
    if (me.chips < chipCost)
        throw RequestError("not_enough_chip");
    if (me.gems < gemCost)
        throw RequestError("not_enough_gem");
    if (chipCost > 0 && !B::ChangeChips(ctx, me.id, -chipCost, "room_gift_send"))
        throw RequestError("not_enough_chip");
    if (gemCost > 0 && !B::ChangeGems(ctx, me.id, -gemCost, "room_gift_send"))
        throw RequestError("not_enough_gem");
    ctx.server.Step("gift_charged");
    for (const auto& receiver : receivers) {
        Json held = B::PlayerValue(ctx.store, "gift.held", receiver);
        held["giftId"] = giftId;
        held["points"] = held.value("points", int64_t{0}) + score;
        B::SetPlayerValue(ctx.store, "gift.held", receiver, held);
        Json message{{"fromId", me.id}, {"toId", receiver}, {"giftId", giftId}};
        for (const auto& player : atTable)
            ctx.server.Push(player, "send_ingame_gift_msg", message);
    }
    unit.Commit();
    return reply::Data(Json{{"toPlayerIds", receivers}});
}

Json GiftGet(RequestContext& ctx) {
    return reply::Data(
        Json{{"giftData", GiftData(ctx.store, attr::String(ctx.request, "targetId"))}});
}

Json GiftAll(RequestContext& ctx) {
    auto data = ctx.request.find("jsonData");
    if (data == ctx.request.end() || !data->is_object())
        throw RequestError("invalid_jsonData");
    auto ids = StringList(data->value("targetIds", Json::array()), "targetIds");
    Json out = Json::array();
    for (const auto& id : ids)
        out.push_back(GiftData(ctx.store, id));
    return reply::Data(Json{{"giftDatas", out}});
}

}  // namespace

void RegisterGiftHandlers(Router& router) {
    router.OnEvent("room_gift_send", GiftSend);
    router.OnEvent("room_gift_get", GiftGet);
    router.OnEvent("room_gift_all", GiftAll);
}

}  // namespace devserver
