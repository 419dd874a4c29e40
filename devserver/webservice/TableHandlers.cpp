// The web-service side of tables and dice rooms: where each player sits, invitations to the
// sender's own table, the table chat to the players of that table, and game ends. Recipients
// come from the server's own record of who sits where, never from the request's lists.
#include <algorithm>

#include "devserver/webservice/RoomBook.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/WebServiceServer.h"
#include "devserver/webservice/WebServiceStore.h"
#include "platform/engine/Clock.h"

namespace devserver {
namespace {

using B = ServiceBooks;

RoomSeat SeatFrom(const Json& request, const char* idName) {
    return RoomSeat{attr::String(request, idName), attr::String(request, "gameType"),
                    attr::StringOr(request, "tableType", "")};
}

Json RoomCreate(RequestContext& ctx) {
    B::Me(ctx);
    RoomSeat seat{"room-" + WebServiceStore::RandomHex(8), attr::String(ctx.request, "gameType"),
                  attr::StringOr(ctx.request, "tableType", "")};
    return reply::Data(
        Json{{"tableData",
              {{"id", seat.tableId}, {"gameType", seat.gameType}, {"tableType", seat.tableType}}}});
}

Json RoomJoin(RequestContext& ctx) {
    B::Me(ctx);
    RoomSeat seat = SeatFrom(ctx.request, "tableId");
    const WebServiceOptions& options = ctx.server.Options();
    if (seat.tableId.size() > options.maxTableIdBytes || seat.gameType.size() > 64 ||
        seat.tableType.size() > 64)
        throw RequestError("invalid_tableId");
    // Only a table the realtime server runs seats anyone (without one, nothing is checked).
    if (ctx.server.HasTableDirectory() && !ctx.server.IsKnownTable(seat.tableId))
        throw RequestError("table_not_found");
    RoomBook(ctx.store).Join(ctx.session.accountId, seat);
    AnnounceTableStatus(ctx.server, ctx.session.accountId);
    return reply::Data();
}

Json RoomLeave(RequestContext& ctx) {
    RoomBook(ctx.store).Leave(ctx.session.accountId);
    AnnounceTableStatus(ctx.server, ctx.session.accountId);
    return reply::Data();
}

Json RoomInvite(RequestContext& ctx) {
    auto me = B::Me(ctx);
    std::string target = attr::String(ctx.request, "targetId");
    auto seat = RoomBook(ctx.store).SeatOf(me.id);
    if (!seat)
        throw RequestError("not_in_table");
    auto other = ctx.store.AccountById(target);
    if (!other || other->deleted || target == me.id)
        throw RequestError("invalid_targetId");
    // The invitation names the table the sender sits at, whatever the request says.
    ctx.server.Push(target, "room_invite_msg",
                    Json{{"fromId", me.id},
                         {"tableId", seat->tableId},
                         {"gameType", seat->gameType},
                         {"tableType", seat->tableType}});
    return reply::Data();
}

Json RoomChat(RequestContext& ctx) {
    auto me = B::Me(ctx);
    std::string text = B::ChatText(ctx.request, "message");
    RoomBook rooms(ctx.store);
    auto seat = rooms.SeatOf(me.id);
    if (!seat)
        throw RequestError("not_in_table");
    Json line{{"fromId", me.id},
              {"who", me.name},
              {"message", text},
              {"when", engine::Clock::NowUtcMs()}};
    for (const auto& player : rooms.Players(*seat))
        ctx.server.Push(player, "room_chat_msg", line);
    return reply::Data();
}

// Results and their chips belong to the realtime server; a client may only report its own end.
Json RoomEnd(RequestContext& ctx) {
    B::Me(ctx);
    if (attr::String(ctx.request, "targetId") != ctx.session.accountId)
        throw RequestError("invalid_targetId");
    return reply::Data();
}

}  // namespace

void RegisterTableHandlers(Router& router) {
    router.OnEvent("room_create", RoomCreate);
    router.OnEvent("room_join_new", RoomJoin);
    router.OnEvent("room_leave", RoomLeave);
    router.OnEvent("room_invite_new", RoomInvite);
    router.OnEvent("room_chat", RoomChat);
    router.OnEvent("room_end", RoomEnd);
}

}  // namespace devserver
