// The world chat: one room shared by every player. The sender's id and name are those of the
// session, never the request's; the room keeps its last lines in memory, newest first, and
// pushes each new line to the players who have joined. A full room refuses one more player, and
// a player's lines are kept apart by the server's own cool-down.
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/WebServiceServer.h"
#include "devserver/webservice/WebServiceStore.h"
#include "devserver/webservice/WorldChatRoom.h"
#include "platform/engine/Clock.h"

namespace devserver {
namespace {

using B = ServiceBooks;

bool ChatBanned(WebServiceStore& store, const std::string& accountId) {
    Json ban = B::PlayerValue(store, "chat.ban", accountId);
    return ban.value("until", int64_t{0}) > engine::Clock::NowUtcMs();
}

}  // namespace

void RegisterChatHandlers(Router& router) {
    router.OnEvent("global_chat_join", [](RequestContext& ctx) {
        B::Me(ctx);
        WorldChatRoom* room = &ctx.server.WorldChat();
        const size_t cap = ctx.server.Options().chatMaxMembers;
        if (cap > 0 && !room->members.count(ctx.session.accountId) && room->members.size() >= cap)
            throw RequestError("MAX_MEMBERS_REACHED");
        room->members.insert(ctx.session.accountId);
        Json messages = Json::array();
        for (const auto& line : room->lines)
            messages.push_back(line);
        return reply::Data(Json{{"messages", messages}});
    });
    router.OnEvent("global_chat_leave", [](RequestContext& ctx) {
        ctx.server.WorldChat().members.erase(ctx.session.accountId);
        return reply::Data();
    });
    router.OnEvent("global_chat_send", [](RequestContext& ctx) {
        auto me = B::Me(ctx);
        WorldChatRoom* room = &ctx.server.WorldChat();
        if (!room->members.count(me.id))
            throw RequestError("not_in_room");
        if (ChatBanned(ctx.store, me.id))
            throw RequestError("chat_banned");
        std::string text = B::ChatText(ctx.request, "message");
        const int64_t now = engine::Clock::NowUtcMs();
        const auto last = room->lastSentMs.find(me.id);
        if (last != room->lastSentMs.end() &&
            now - last->second < ctx.server.Options().chatSendCooldown.count())
            throw RequestError("chat_too_fast");
        room->lastSentMs[me.id] = now;
        room->Post(ctx.server, me.id, me.name, text, now);
        return reply::Data();
    });
}

}  // namespace devserver
