/*
 * Stores messages addressed to single accounts and hands them out as JSON records. Deliver is the
 * path for a new message: it stores through Add, then notifies a connected receiver. Lookups and
 * flag changes match on both message id and receiver, so one account cannot reach another's
 * messages. TakeClaim lets a message's packages out once; paying them is left to its caller.
 */
#include "devserver/webservice/InboxBook.h"

#include "devserver/webservice/WebServiceServer.h"
#include "platform/engine/Clock.h"

namespace devserver {
namespace {

// ReadRow takes these by position, 0 to 8; a column added in the middle shifts its indexes.
constexpr const char* COLUMNS =
    "id, title, message, from_id, to_id, is_read, is_claim, packages, sent_at";

Json ReadRow(const Statement& s) {
    // Unreadable text gives a discarded value instead of an exception, and anything but an array
    // is shown as an empty list, so one bad row does not break the whole inbox.
    Json packages = Json::parse(s.Text(7), nullptr, false);
    return Json{
        {"id", s.Text(0)},          {"title", s.Text(1)},
        {"message", s.Text(2)},     {"fromId", s.Text(3)},
        {"toId", s.Text(4)},        {"isRead", s.Int(5) != 0},
        {"isClaim", s.Int(6) != 0}, {"packages", packages.is_array() ? packages : Json::array()},
        {"when", s.Int(8)}};
}

}  // namespace

// Safe to repeat, since both statements do nothing when their object exists; Deliver relies on
// this by building a short-lived book for each call.
InboxBook::InboxBook(WebServiceStore& store) : _store(store) {
    auto lock = _store.Db().Lock();
    _store.Db().Exec(R"(
        CREATE TABLE IF NOT EXISTS inbox_messages (
            seq INTEGER PRIMARY KEY AUTOINCREMENT,
            id TEXT NOT NULL UNIQUE,
            title TEXT NOT NULL,
            message TEXT NOT NULL,
            from_id TEXT NOT NULL,
            to_id TEXT NOT NULL,
            is_read INTEGER NOT NULL,
            is_claim INTEGER NOT NULL,
            packages TEXT NOT NULL,
            sent_at INTEGER NOT NULL
        ))");
    _store.Db().Exec("CREATE INDEX IF NOT EXISTS inbox_messages_to ON inbox_messages (to_id)");
}

Json InboxBook::Deliver(WebServiceServer& server, std::string_view toId, std::string_view fromId,
                        std::string_view title, std::string_view message, const Json& packages) {
    Json inbox = InboxBook(server.Store()).Add(toId, fromId, title, message, packages);
    const std::string receiver(toId);
    // The message is already stored, so an offline receiver loses only the notice and finds it
    // later through ForAccount.
    if (server.IsOnline(receiver))
        server.Push(receiver, "inbox_add_inbox_message", inbox);
    return inbox;
}

Json InboxBook::Add(std::string_view toId, std::string_view fromId, std::string_view title,
                    std::string_view message, const Json& packages) {
    const std::string id = WebServiceStore::RandomHex(12);
    const int64_t now = engine::Clock::NowUtcMs();
    auto lock = _store.Db().Lock();
    Statement s(_store.Db(),
                "INSERT INTO inbox_messages (id, title, message, from_id, to_id, is_read, "
                "is_claim, packages, sent_at) VALUES (?1, ?2, ?3, ?4, ?5, 0, 0, ?6, ?7)");
    // The sender is bound before the receiver, the reverse of the parameter order; swapping them
    // would file the message under the wrong account.
    s.Bind(1, id).Bind(2, title).Bind(3, message).Bind(4, fromId).Bind(5, toId);
    s.Bind(6, packages.dump()).Bind(7, now).Run();
    // Built from the values just bound, not read back, so its keys must stay the same as
    // ReadRow's.
    return Json{{"id", id},         {"title", title},       {"message", message},
                {"fromId", fromId}, {"toId", toId},         {"isRead", false},
                {"isClaim", false}, {"packages", packages}, {"when", now}};
}

std::vector<Json> InboxBook::ForAccount(std::string_view accountId) {
    auto lock = _store.Db().Lock();
    // Sorted by insertion number, not sending time, so messages of the same millisecond or after a
    // clock change keep their order.
    Statement s(_store.Db(), std::string("SELECT ") + COLUMNS +
                                 " FROM inbox_messages WHERE to_id = ?1 ORDER BY seq DESC");
    s.Bind(1, accountId);
    std::vector<Json> out;
    while (s.Step())
        out.push_back(ReadRow(s));
    return out;
}

std::optional<Json> InboxBook::Find(std::string_view inboxId, std::string_view accountId) {
    auto lock = _store.Db().Lock();
    Statement s(_store.Db(), std::string("SELECT ") + COLUMNS +
                                 " FROM inbox_messages WHERE id = ?1 AND to_id = ?2");
    s.Bind(1, inboxId).Bind(2, accountId);
    if (!s.Step())
        return std::nullopt;
    return ReadRow(s);
}

// An unknown id or another account's message matches no row; nothing changes and the caller is not
// told.
void InboxBook::SetRead(std::string_view inboxId, std::string_view accountId, bool isRead) {
    auto lock = _store.Db().Lock();
    Statement s(_store.Db(), "UPDATE inbox_messages SET is_read = ?3 WHERE id = ?1 AND to_id = ?2");
    s.Bind(1, inboxId).Bind(2, accountId).Bind(3, int64_t{isRead ? 1 : 0}).Run();
}

// The lock spans the lookup and the update, so two claims of one message cannot both succeed. Find
// locks again inside it, which needs a re-entrant lock.
std::optional<Json> InboxBook::TakeClaim(std::string_view inboxId, std::string_view accountId) {
    auto lock = _store.Db().Lock();
    auto inbox = Find(inboxId, accountId);
    if (!inbox || (*inbox)["isClaim"].get<bool>())
        return std::nullopt;
    Statement s(_store.Db(),
                "UPDATE inbox_messages SET is_claim = 1 WHERE id = ?1 AND to_id = ?2 AND "
                "is_claim = 0");
    s.Bind(1, inboxId).Bind(2, accountId);
    // The update repeats the unclaimed condition, so packages are returned only when this very
    // call set the flag.
    if (s.Run() != 1)
        return std::nullopt;
    return (*inbox)["packages"];
}

}  // namespace devserver
