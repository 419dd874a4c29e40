/*
 * Keeps one row per account in room_players, so an account holds at most one seat at a time. Join
 * replaces the row and gives it the next join number, Leave deletes it, and SeatOf and Players
 * read it back by account or by table. Each method takes the database lock before its first
 * statement.
 */
#include "devserver/webservice/RoomBook.h"

namespace devserver {

RoomBook::RoomBook(WebServiceStore& store) : _store(store) {
    auto lock = _store.Db().Lock();
    _store.Db().Exec(R"(
        CREATE TABLE IF NOT EXISTS room_players (
            account_id TEXT PRIMARY KEY,
            table_id TEXT NOT NULL,
            game_type TEXT NOT NULL,
            table_type TEXT NOT NULL,
            joined INTEGER NOT NULL
        ))");
}

void RoomBook::Join(std::string_view accountId, const RoomSeat& seat) {
    auto lock = _store.Db().Lock();
    // The lock is held from this read to the insert, so two joins cannot take the same number. An
    // empty table gives 1. With numbers 1, 2 and 3 taken, the account at 1 joining again gets 4
    // and moves behind the others.
    int64_t order = 0;
    {
        Statement next(_store.Db(), "SELECT COALESCE(MAX(joined), 0) + 1 FROM room_players");
        if (next.Step())
            order = next.Int(0);
    }
    Statement s(_store.Db(),
                "INSERT OR REPLACE INTO room_players (account_id, table_id, game_type, "
                "table_type, joined) VALUES (?1, ?2, ?3, ?4, ?5)");
    s.Bind(1, accountId).Bind(2, seat.tableId).Bind(3, seat.gameType).Bind(4, seat.tableType);
    s.Bind(5, order).Run();
}

void RoomBook::Leave(std::string_view accountId) {
    auto lock = _store.Db().Lock();
    // Takes no seat, so it clears whichever one the account holds; with none it deletes nothing.
    Statement s(_store.Db(), "DELETE FROM room_players WHERE account_id = ?1");
    s.Bind(1, accountId).Run();
}

std::optional<RoomSeat> RoomBook::SeatOf(std::string_view accountId) {
    auto lock = _store.Db().Lock();
    Statement s(_store.Db(),
                "SELECT table_id, game_type, table_type FROM room_players WHERE account_id = ?1");
    s.Bind(1, accountId);
    if (!s.Step())
        return std::nullopt;
    return RoomSeat{s.Text(0), s.Text(1), s.Text(2)};
}

std::vector<std::string> RoomBook::Players(const RoomSeat& seat) {
    auto lock = _store.Db().Lock();
    // The table type is not compared: a seat matches on table id and game type together.
    Statement s(_store.Db(),
                "SELECT account_id FROM room_players WHERE table_id = ?1 AND game_type = ?2 "
                "ORDER BY joined");
    s.Bind(1, seat.tableId).Bind(2, seat.gameType);
    std::vector<std::string> out;
    while (s.Step())
        out.push_back(s.Text(0));
    return out;
}

}  // namespace devserver
