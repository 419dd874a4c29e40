/*
 * Game-side changes enter through Record as rows not yet applied, and Apply later settles a row
 * against the account's balance. Apply looks the row up with Find, checks its owner and the new
 * balance, then writes the balance, the applied mark and the transaction log in one database
 * transaction. The applied column is what makes a repeated Apply harmless. Record, Find, Last and
 * Apply take the database lock themselves; it is recursive, so they may call one another and open
 * a Transaction while holding it.
 */
#include "devserver/webservice/ChipLedger.h"

#include "devserver/webservice/Router.h"
#include "devserver/webservice/TransactionLog.h"
#include "platform/engine/Clock.h"

namespace devserver {

ChipLedger::ChipLedger(Database& db) : _db(db) {
    _db.Exec(R"sql(
        CREATE TABLE IF NOT EXISTS chip_ledger (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            transaction_id TEXT NOT NULL UNIQUE,
            account_id TEXT NOT NULL,
            type TEXT NOT NULL,
            change INTEGER NOT NULL,
            log TEXT NOT NULL,
            applied INTEGER NOT NULL DEFAULT 0,
            created_at INTEGER NOT NULL,
            currency TEXT NOT NULL DEFAULT 'chip');
    )sql");
    // A ledger made before gems were settled here lacks the column.
    auto lock = _db.Lock();
    Statement columns(_db, "SELECT 1 FROM pragma_table_info('chip_ledger') WHERE name = ?1");
    if (!columns.Bind(1, "currency").Step()) {
        // The default fills the rows already present, so older entries go on counting as chips.
        _db.Exec("ALTER TABLE chip_ledger ADD COLUMN currency TEXT NOT NULL DEFAULT 'chip'");
    }
}

namespace {

const char* CurrencyText(Currency currency) {
    return currency == Currency::Gem ? "gem" : "chip";
}

}  // namespace

bool ChipLedger::Record(std::string_view accountId, std::string_view transactionId,
                        std::string_view type, int64_t change, std::string_view log,
                        Currency currency) {
    auto lock = _db.Lock();
    Statement s(_db,
                "INSERT OR IGNORE INTO chip_ledger (transaction_id, account_id, type, change, log, "
                "created_at, currency) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    s.Bind(1, transactionId)
        .Bind(2, accountId)
        .Bind(3, type)
        .Bind(4, change)
        .Bind(5, log)
        .Bind(6, engine::Clock::NowUtcMs())
        .Bind(7, CurrencyText(currency));
    // The UNIQUE transaction id makes SQLite skip a second insert, which then changes 0 rows and
    // returns false; the first record stays as it was.
    return s.Run() == 1;
}

std::optional<ChipLedger::Entry> ChipLedger::Find(std::string_view transactionId) {
    auto lock = _db.Lock();
    Statement s(_db,
                "SELECT id, transaction_id, account_id, type, change, log, applied, currency FROM "
                "chip_ledger WHERE transaction_id = ?1");
    s.Bind(1, transactionId);
    if (!s.Step())
        return std::nullopt;
    // The values follow the order of Entry's fields, not of the columns: log (column 5) comes
    // before change (column 4). A currency text other than "gem" reads as chips.
    return Entry{
        s.Int(0),  s.Text(1), s.Text(2),     s.Text(3),
        s.Text(5), s.Int(4),  s.Int(6) != 0, s.Text(7) == "gem" ? Currency::Gem : Currency::Chip};
}

std::optional<ChipLedger::Entry> ChipLedger::Last(std::string_view accountId,
                                                  std::string_view type) {
    auto lock = _db.Lock();
    // Newest is decided by the growing id, not by created_at, so a clock set back cannot reorder
    // entries. Applied and unapplied rows both count.
    Statement s(_db,
                "SELECT id, transaction_id, account_id, type, change, log, applied, currency FROM "
                "chip_ledger WHERE account_id = ?1 AND type = ?2 ORDER BY id DESC LIMIT 1");
    s.Bind(1, accountId).Bind(2, type);
    if (!s.Step())
        return std::nullopt;
    return Entry{
        s.Int(0),  s.Text(1), s.Text(2),     s.Text(3),
        s.Text(5), s.Int(4),  s.Int(6) != 0, s.Text(7) == "gem" ? Currency::Gem : Currency::Chip};
}

ChipLedger::Applied ChipLedger::Apply(std::string_view accountId, std::string_view transactionId) {
    auto lock = _db.Lock();
    auto entry = Find(transactionId);
    if (!entry || entry->accountId != accountId)
        throw RequestError("transaction_not_found");
    const bool gems = entry->currency == Currency::Gem;
    // Also called for an entry already applied, so a repeat reports the balance of now, not the
    // one its change once led to.
    auto balance = [&] {
        Statement s(_db, gems ? "SELECT gems FROM accounts WHERE id = ?1"
                              : "SELECT chips FROM accounts WHERE id = ?1");
        s.Bind(1, accountId);
        if (!s.Step())
            throw RequestError("user_not_exists");
        return s.Int(0);
    };
    if (entry->applied)
        return Applied{*entry, balance(), false};
    int64_t before = balance();
    int64_t after = 0;
    // Signed overflow is undefined in C++, so the sum is checked before it is used.
    if (__builtin_add_overflow(before, entry->change, &after))
        throw RequestError("invalid_change");
    // Exactly 0 is allowed: with a balance of 300, a change of -300 passes, while -500 gives -200
    // and throws before anything is written.
    if (after < 0)
        throw RequestError(gems ? "not_enough_gem" : "not_enough_chip");
    {
        // A throw before Commit undoes all three writes. If the balance could be saved without the
        // mark, the next Apply would add the change again.
        Database::Transaction transaction(_db);
        Statement add(_db, gems ? "UPDATE accounts SET gems = gems + ?2 WHERE id = ?1"
                                : "UPDATE accounts SET chips = chips + ?2 WHERE id = ?1");
        add.Bind(1, accountId).Bind(2, entry->change).Run();
        Statement mark(_db, "UPDATE chip_ledger SET applied = 1 WHERE id = ?1");
        mark.Bind(1, entry->id).Run();
        TransactionLog::Write(_db, accountId, gems ? TransactionLog::GEM : TransactionLog::CHIP,
                              after, entry->change, entry->log);
        transaction.Commit();
    }
    // The entry is a copy read before the update, so its flag is set by hand to match the row.
    entry->applied = true;
    return Applied{*entry, after, true};
}

}  // namespace devserver
