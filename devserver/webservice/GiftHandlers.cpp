// In-table gifts. The sender is the session's player; the receivers are those of the asked
// players who sit at the sender's table (the server's record, not the request's list); the
// price is the configured one, paid once per receiver before anything is handed out.
#include <algorithm>
#include <set>

#include "devserver/webservice/RoomBook.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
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
    int64_t price =
        gift->value("price", Json(0)).is_number_integer() ? gift->value("price", int64_t{0}) : -1;
    int64_t score =
        gift->value("score", Json(0)).is_number_integer() ? gift->value("score", int64_t{0}) : 0;
    if (price < 0)
        throw RequestError("invalid_gift_config");

    RoomBook rooms(ctx.store);
    auto seat = rooms.SeatOf(me.id);
    if (!seat)
        throw RequestError("not_in_table");
    auto atTable = rooms.Players(*seat);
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
    int64_t cost = price * static_cast<int64_t>(receivers.size());
    if (cost > 0 && !B::ChangeChips(ctx, me.id, -cost, "room_gift_send"))
        throw RequestError("not_enough_chip");
    for (const auto& receiver : receivers) {
        Json held = B::PlayerValue(ctx.store, "gift.held", receiver);
        held["giftId"] = giftId;
        held["points"] = held.value("points", int64_t{0}) + score;
        B::SetPlayerValue(ctx.store, "gift.held", receiver, held);
        Json message{{"fromId", me.id}, {"toId", receiver}, {"giftId", giftId}};
        for (const auto& player : atTable)
            ctx.server.Push(player, "send_ingame_gift_msg", message);
    }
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
