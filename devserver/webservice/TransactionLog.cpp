/*
 * Appends balance changes to one table and reads them back a page at a time. Both paths take the
 * database lock first and create the table if needed, so a read before the first write gives an
 * empty array. Write neither computes nor checks the balance; it stores what the caller passes.
 */
#include "devserver/webservice/TransactionLog.h"

#include <algorithm>

#include "devserver/webservice/WebServiceStore.h"
#include "platform/engine/Clock.h"

namespace devserver {
namespace {

// Run every time rather than once per connection: a first write inside a transaction that is
// then undone would undo the table too.
void EnsureTable(Database& db) {
    // The index on (user_id, id) serves both the account filter and the newest-first order of Page
    // without a separate sort.
    db.Exec(R"sql(
        CREATE TABLE IF NOT EXISTS transaction_log (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id TEXT NOT NULL,
            type TEXT NOT NULL,
            currency INTEGER NOT NULL,
            currency_change INTEGER NOT NULL,
            log TEXT NOT NULL,
            at_ms INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS transaction_log_user ON transaction_log (user_id, id);
    )sql");
}

}  // namespace

void TransactionLog::Write(Database& db, std::string_view userId, std::string_view type,
                           int64_t balance, int64_t change, std::string_view log) {
    if (change == 0)
        return;
    auto lock = db.Lock();
    EnsureTable(db);
    Statement s(
        db,
        "INSERT INTO transaction_log (user_id, type, currency, currency_change, log, at_ms) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    s.Bind(1, userId).Bind(2, type).Bind(3, balance).Bind(4, change).Bind(5, log);
    s.Bind(6, engine::Clock::NowUtcMs()).Run();
}

Json TransactionLog::Page(WebServiceStore& store, std::string_view userId, int page, int pageSize) {
    return Page(store.Db(), userId, page, pageSize);
}

Json TransactionLog::Page(Database& db, std::string_view userId, int page, int pageSize) {
    const int64_t size = std::clamp(pageSize, 1, MAX_PAGE_SIZE);
    // Page 2 with a pageSize of 1000 is held to 500 rows and starts at offset 1000. The product is
    // taken in 64 bits because a large page number times 500 would overflow an int.
    const int64_t offset = static_cast<int64_t>(std::max(page, 0)) * size;
    auto lock = db.Lock();
    EnsureTable(db);
    // Ordering by id rather than at_ms keeps insertion order even if the clock steps back or two
    // rows share a millisecond. Rows written between two page reads shift the later pages.
    Statement s(db,
                "SELECT id, user_id, currency, currency_change, type, log, at_ms "
                "FROM transaction_log WHERE user_id = ?1 ORDER BY id DESC LIMIT ?2 OFFSET ?3");
    s.Bind(1, userId).Bind(2, size).Bind(3, offset);
    Json rows = Json::array();
    // The row id goes out as text, while the amounts and the time stay numbers.
    while (s.Step())
        rows.push_back(Json{{"id", std::to_string(s.Int(0))},
                            {"userId", s.Text(1)},
                            {"currency", s.Int(2)},
                            {"currencyChange", s.Int(3)},
                            {"type", s.Text(4)},
                            {"log", s.Text(5)},
                            {"when", s.Int(6)}});
    return rows;
}

}  // namespace devserver
