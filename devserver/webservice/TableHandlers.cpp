// The web-service side of tables and dice rooms: where each player sits, invitations to the
// sender's own table, the table chat to everyone at that table, and game ends. Recipients
// come from the server's own record of who sits where (the realtime server's for card
// tables), never from the request's lists.
#include <algorithm>
#include <map>
#include <memory>

#include "devserver/webservice/RoomBook.h"
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/TablePlace.h"
#include "devserver/webservice/WebServiceServer.h"
#include "devserver/webservice/WebServiceStore.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Text.h"
#include "platform/services/WordFilter.h"

namespace devserver {
namespace {

using B = ServiceBooks;

// Table chat lines per player: a burst, then one a second.
constexpr double CHAT_BURST = 5;
constexpr double CHAT_PER_SECOND = 1;

// Touched only by the handlers, which run one at a time on the server's thread.
struct ChatPace {
    struct Bucket {
        double tokens = CHAT_BURST;
        int64_t atMs = 0;
    };
    std::map<std::string, Bucket> players;

    // Takes one line of the player's allowance; false when it is spent.
    bool Take(const std::string& accountId) {
        const int64_t now = engine::Clock::NowUtcMs();
        auto [it, added] = players.try_emplace(accountId, Bucket{CHAT_BURST, now});
        Bucket& b = it->second;
        const double refill = static_cast<double>(std::max<int64_t>(0, now - b.atMs)) / 1000.0;
        b.tokens = std::min(CHAT_BURST, b.tokens + refill * CHAT_PER_SECOND);
        b.atMs = now;
        if (b.tokens < 1)
            return false;
        b.tokens -= 1;
        return true;
    }
};

// A table chat line as others see it: no control characters, trimmed and bounded, and the
// bad words of the chat configuration masked (the client masks too, but is not trusted).
std::string CleanChatLine(RequestContext& ctx) {
    Json cleaned = Json::object();
    std::u32string kept;
    for (char32_t c : engine::text::ToUtf32(attr::StringOr(ctx.request, "message", "")))
        if (c >= 0x20 && !(c >= 0x7F && c <= 0x9F))
            kept.push_back(c);
    cleaned["message"] = engine::text::ToUtf8(kept);
    std::string text = B::ChatText(cleaned, "message");
    std::vector<std::string> badWords;
    const Json words = B::Config(ctx.store, "globalChatConfig").value("bad_word", Json::array());
    if (words.is_array())
        for (const Json& word : words)
            if (word.is_string())
                badWords.push_back(word.get<std::string>());
    return platform::WordFilter::Mask(text, badWords);
}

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
    // Who sits at a card table is the realtime server's word, not the client's.
    if (ctx.server.HasCardTables() && seat.gameType == CardTablePresence::GAME_TYPE)
        return reply::Data();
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
    auto place = PlaceOf(ctx.server, me.id);
    if (!place)
        throw RequestError("not_in_table");
    auto other = ctx.store.AccountById(target);
    if (!other || other->deleted || target == me.id)
        throw RequestError("invalid_targetId");
    if (!ctx.server.IsOnline(target))
        throw RequestError("target_offline");
    if (place->Holds(target))
        throw RequestError("target_in_table");
    // The invitation names the table the sender is at, whatever the request says.
    ctx.server.Push(target, "room_invite_msg",
                    Json{{"fromId", me.id},
                         {"tableId", place->seat.tableId},
                         {"gameType", place->seat.gameType},
                         {"tableType", place->seat.tableType}});
    return reply::Data();
}

Json RoomChat(RequestContext& ctx, ChatPace& pace) {
    auto me = B::Me(ctx);
    std::string text = CleanChatLine(ctx);
    auto place = PlaceOf(ctx.server, me.id);
    if (!place)
        throw RequestError("not_in_table");
    if (!pace.Take(me.id))
        throw RequestError("chat_too_fast");
    Json line{{"fromId", me.id},
              {"who", me.name},
              {"message", text},
              {"when", engine::Clock::NowUtcMs()}};
    for (const auto& player : place->everyone)
        ctx.server.Push(player, "room_chat_msg", line);
    return reply::Data(Json{{"message", text}});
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
    auto pace = std::make_shared<ChatPace>();
    router.OnEvent("room_chat", [pace](RequestContext& ctx) { return RoomChat(ctx, *pace); });
    router.OnEvent("room_end", RoomEnd);
}

}  // namespace devserver
