// Friends and friend requests. A request names only its receiver; the sender is the session's
// player. Each side of a friendship is told by a push; a friendship is kept once per side, so
// removing it from either side ends it for both.
#include "devserver/webservice/Router.h"
#include "devserver/webservice/ServiceBooks.h"
#include "devserver/webservice/TablePlace.h"
#include "devserver/webservice/WebServiceServer.h"
#include "devserver/webservice/WebServiceStore.h"
#include "platform/engine/Clock.h"

namespace devserver {
namespace {

using B = ServiceBooks;

// The most friends a player may have; FriendGet also sends it to the client as "maxSlot".
constexpr int64_t MAX_SLOT = 100;

// The functions that start from a request or an announcement call this before touching the tables;
// once they exist it changes nothing. A friend request has a direction, so A to B and B to A are
// separate rows and may both be pending.
void Schema(Database& db) {
    auto lock = db.Lock();
    db.Exec(R"(
        CREATE TABLE IF NOT EXISTS friends (
            account_id TEXT NOT NULL,
            friend_id TEXT NOT NULL,
            since INTEGER NOT NULL,
            PRIMARY KEY (account_id, friend_id)
        );
        CREATE TABLE IF NOT EXISTS friend_requests (
            from_id TEXT NOT NULL,
            to_id TEXT NOT NULL,
            sent INTEGER NOT NULL,
            PRIMARY KEY (from_id, to_id)
        ))");
}

// One direction is enough to ask, because accepting writes both rows and removing deletes both.
bool AreFriends(Database& db, const std::string& a, const std::string& b) {
    Statement s(db, "SELECT 1 FROM friends WHERE account_id = ?1 AND friend_id = ?2");
    s.Bind(1, a).Bind(2, b);
    return s.Step();
}

int64_t FriendCount(Database& db, const std::string& a) {
    Statement s(db, "SELECT COUNT(*) FROM friends WHERE account_id = ?1");
    s.Bind(1, a);
    return s.Step() ? s.Int(0) : 0;
}

std::optional<int64_t> RequestSent(Database& db, const std::string& from, const std::string& to) {
    Statement s(db, "SELECT sent FROM friend_requests WHERE from_id = ?1 AND to_id = ?2");
    s.Bind(1, from).Bind(2, to);
    if (!s.Step())
        return std::nullopt;
    return s.Int(0);
}

// Describes the account as seen by a friend of it. A player without a place gets empty strings for
// the three table fields, so the fields are present either way.
Json FriendJson(RequestContext& ctx, const AccountRecord& account, int64_t since) {
    auto place = PlaceOf(ctx.server, account.id);
    auto seat = place ? std::optional(place->seat) : std::nullopt;
    return Json{{"id", account.id},
                {"who", account.name},
                {"when", since},
                {"isOnline", ctx.server.IsOnline(account.id)},
                {"tableId", seat ? seat->tableId : ""},
                {"gameType", seat ? seat->gameType : ""},
                {"tableType", seat ? seat->tableType : ""}};
}

// Returns a copy of the ids, so the lock and the statement are released before the callers start
// pushing.
std::vector<std::string> FriendIds(Database& db, const std::string& accountId) {
    Schema(db);
    auto lock = db.Lock();
    Statement s(db, "SELECT friend_id FROM friends WHERE account_id = ?1");
    s.Bind(1, accountId);
    std::vector<std::string> ids;
    while (s.Step())
        ids.push_back(s.Text(0));
    return ids;
}

// Resolves the other player of a friend request. A missing and a deleted account give the same
// error, and the player's own id is refused under the request field's name, such as
// "invalid_toUserId".
AccountRecord Other(RequestContext& ctx, const std::string& id, const char* name) {
    auto account = ctx.store.AccountById(id);
    if (!account || account->deleted)
        throw RequestError("user_not_exists");
    if (account->id == ctx.session.accountId)
        throw RequestError(std::string("invalid_") + name);
    return *account;
}

Json FriendGet(RequestContext& ctx) {
    auto& db = ctx.store.Db();
    Schema(db);
    // The rows are collected first, so neither the statement nor the lock is held while accounts,
    // presence and places are looked up.
    std::vector<std::pair<std::string, int64_t>> rows;
    {
        auto lock = db.Lock();
        // The id settles ties, so friendships made in the same millisecond keep a stable order.
        Statement s(db,
                    "SELECT friend_id, since FROM friends WHERE account_id = ?1 ORDER BY since "
                    "DESC, friend_id");
        s.Bind(1, ctx.session.accountId);
        while (s.Step())
            rows.emplace_back(s.Text(0), s.Int(1));
    }
    Json friends = Json::array();
    // Friends whose account is gone or deleted are left out of the answer; their rows stay in the
    // table.
    for (const auto& [id, since] : rows)
        if (auto account = ctx.store.AccountById(id); account && !account->deleted)
            friends.push_back(FriendJson(ctx, *account, since));
    return reply::Data(Json{{"maxSlot", MAX_SLOT}, {"friends", friends}});
}

// Lists incoming requests alone, newest first; those the player has sent are not shown. Like
// FriendGet, it reads the rows before looking up accounts and skips deleted senders.
Json FriendRequestGet(RequestContext& ctx) {
    auto& db = ctx.store.Db();
    Schema(db);
    std::vector<std::pair<std::string, int64_t>> rows;
    {
        auto lock = db.Lock();
        Statement s(db,
                    "SELECT from_id, sent FROM friend_requests WHERE to_id = ?1 ORDER BY sent "
                    "DESC, from_id");
        s.Bind(1, ctx.session.accountId);
        while (s.Step())
            rows.emplace_back(s.Text(0), s.Int(1));
    }
    Json requests = Json::array();
    for (const auto& [id, sent] : rows)
        if (auto account = ctx.store.AccountById(id); account && !account->deleted)
            requests.push_back(Json{{"id", id}, {"who", account->name}, {"when", sent}});
    return reply::Data(Json{{"friendRequests", requests}});
}

Json FriendRequestSend(RequestContext& ctx) {
    auto me = B::Me(ctx);
    auto target = Other(ctx, attr::String(ctx.request, "toUserId"), "toUserId");
    auto& db = ctx.store.Db();
    Schema(db);
    // Held from the checks through the insert, so two equal requests on different threads cannot
    // both find no row; the second plain INSERT would break the primary key.
    auto lock = db.Lock();
    if (AreFriends(db, me.id, target.id))
        throw RequestError("already_friend");
    // Asked again: the receiver already holds the request and hears nothing new.
    if (RequestSent(db, me.id, target.id))
        return reply::Data();
    // Tested after the repeat check, so asking again succeeds even for a player whose list has
    // since filled up. Pending requests take no slot: with 99 friends a player may still send,
    // with 100 not. The receiver's count is not looked at until the request is accepted.
    if (FriendCount(db, me.id) >= MAX_SLOT)
        throw RequestError("friend_full");
    int64_t now = engine::Clock::NowUtcMs();
    Statement s(db, "INSERT INTO friend_requests (from_id, to_id, sent) VALUES (?1, ?2, ?3)");
    s.Bind(1, me.id).Bind(2, target.id).Bind(3, now).Run();
    // Pushed after the insert, so an insert that throws tells nobody. The time sent equals the
    // stored one, which FriendRequestGet later reports.
    ctx.server.Push(target.id, "friend_request_msg",
                    Json{{"id", me.id}, {"who", me.name}, {"when", now}});
    return reply::Data();
}

Json FriendRequestAccept(RequestContext& ctx) {
    auto me = B::Me(ctx);
    // The "friendRequestId" is the sender's account id, not the number of a row; together with the
    // session's player it identifies the request.
    auto from = Other(ctx, attr::String(ctx.request, "friendRequestId"), "friendRequestId");
    auto& db = ctx.store.Db();
    Schema(db);
    auto lock = db.Lock();
    if (!RequestSent(db, from.id, me.id))
        throw RequestError("request_not_exists");
    // Both lists grow by one, and either may have filled since the request was sent, so both are
    // counted again here.
    if (FriendCount(db, me.id) >= MAX_SLOT || FriendCount(db, from.id) >= MAX_SLOT)
        throw RequestError("friend_full");
    int64_t now = engine::Clock::NowUtcMs();
    {
        // Dropping the request and adding the friendship succeed or fail together; otherwise an
        // error between them could lose the request without making the friends.
        Database::Transaction transaction(db);
        // Both directions go, since the two players may have asked each other; the crossed request
        // would otherwise stay pending between friends.
        Statement drop(db,
                       "DELETE FROM friend_requests WHERE (from_id = ?1 AND to_id = ?2) OR "
                       "(from_id = ?2 AND to_id = ?1)");
        drop.Bind(1, me.id).Bind(2, from.id).Run();
        // When A accepts B, this adds (A, B) and (B, A) with the same time, so both lists show the
        // same date. A row already there is kept with its older time.
        Statement add(db,
                      "INSERT OR IGNORE INTO friends (account_id, friend_id, since) VALUES "
                      "(?1, ?2, ?3), (?2, ?1, ?3)");
        add.Bind(1, me.id).Bind(2, from.id).Bind(3, now).Run();
        transaction.Commit();
    }
    // Each side receives the other's record: the sender gets the accepting player by push, the
    // accepting player gets the sender in the reply.
    ctx.server.Push(from.id, "friend_msg", FriendJson(ctx, me, now));
    return reply::Data(Json{{"friend", FriendJson(ctx, from, now)}});
}

// Deletes a request addressed to the session's player and pushes nothing to its sender. The
// sender's account is not looked up, so a request from a deleted account can still be declined.
Json FriendRequestDecline(RequestContext& ctx) {
    auto& db = ctx.store.Db();
    Schema(db);
    std::string from = attr::String(ctx.request, "friendRequestId");
    auto lock = db.Lock();
    Statement s(db, "DELETE FROM friend_requests WHERE from_id = ?1 AND to_id = ?2");
    if (s.Bind(1, from).Bind(2, ctx.session.accountId).Run() == 0)
        throw RequestError("request_not_exists");
    return reply::Data();
}

Json FriendRemove(RequestContext& ctx) {
    auto& db = ctx.store.Db();
    Schema(db);
    std::string other = attr::String(ctx.request, "friendId");
    auto lock = db.Lock();
    Statement s(db,
                "DELETE FROM friends WHERE (account_id = ?1 AND friend_id = ?2) OR "
                "(account_id = ?2 AND friend_id = ?1)");
    // One statement removes both rows, so no one-sided friendship remains. Zero changed rows means
    // there was none, which also covers the player's own id, and then nobody is told.
    if (s.Bind(1, ctx.session.accountId).Bind(2, other).Run() == 0)
        throw RequestError("not_friend");
    ctx.server.Push(other, "friend_remove_msg", Json{{"friendId", ctx.session.accountId}});
    return reply::Data();
}

}  // namespace

// Tells each friend that the player came online or went offline. The caller supplies the state; it
// is not checked against the server here.
void AnnouncePresence(WebServiceServer& server, const std::string& accountId, bool online) {
    for (const auto& id : FriendIds(server.Store().Db(), accountId))
        server.Push(id, "friend_online_status_msg",
                    Json{{"friendId", accountId}, {"isOnline", online}});
}

void AnnounceTableStatus(WebServiceServer& server, const std::string& accountId) {
    auto place = PlaceOf(server, accountId);
    // A player without a place is announced with a default seat, whose fields stand in for a
    // table, so friends also hear of it when the player has left one.
    RoomSeat seat = place ? place->seat : RoomSeat{};
    for (const auto& id : FriendIds(server.Store().Db(), accountId))
        server.Push(id, "friend_table_status_msg",
                    Json{{"friendId", accountId},
                         {"tableId", seat.tableId},
                         {"gameType", seat.gameType},
                         {"tableType", seat.tableType}});
}

void RegisterFriendHandlers(Router& router) {
    router.OnEvent("friend_get", FriendGet);
    router.OnEvent("friend_request_get", FriendRequestGet);
    router.OnEvent("friend_request_send", FriendRequestSend);
    router.OnEvent("friend_request_accept", FriendRequestAccept);
    router.OnEvent("friend_request_decline", FriendRequestDecline);
    router.OnEvent("friend_remove", FriendRemove);
}

}  // namespace devserver
