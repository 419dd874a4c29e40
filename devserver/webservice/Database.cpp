/*
 * Wraps one SQLite connection so that statements, transactions and errors are handled by object
 * lifetime. A Statement borrows a prepared statement from the cache of idle ones and gives it back
 * when destroyed, so it must end before its Database does. Two mutexes are at work: the recursive
 * one behind Lock() keeps sequences of statements together, while the cache mutex guards just the
 * idle map. Transactions nest by a depth counter shared through the Database and must end
 * innermost first. Failures of preparing, stepping or executing surface as DatabaseError.
 */
#include "devserver/webservice/Database.h"

#include <tuple>

namespace devserver {

Statement::Statement(Database& db, std::string_view sql) : _db(db) {
    std::tie(_stmt, _sql) = db.Borrow(sql);
}

Statement::~Statement() {
    _db.GiveBack(_sql, _stmt);
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's view need not outlive
    // this call.
    sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
    sqlite3_bind_int64(_stmt, index, value);
    return *this;
}

Statement& Statement::BindNull(int index) {
    sqlite3_bind_null(_stmt, index);
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // This includes a database still locked by another connection after the busy timeout.
    throw DatabaseError("statement failed: " + _db.LastError());
}

int Statement::Run() {
    while (Step()) {
    }
    // SQLite keeps this count per connection, for the last INSERT, UPDATE or DELETE. After a
    // SELECT it would be an older statement's count, and without Lock() another thread's write
    // could replace it.
    return sqlite3_changes(_db.Handle());
}

std::string Statement::Text(int column) const {
    // The text is fetched before its byte length because fetching may convert the value and so
    // change the length. Using the length keeps embedded zero bytes; SQL NULL becomes an empty
    // string.
    const auto* text = sqlite3_column_text(_stmt, column);
    if (!text)
        return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(_stmt, column)));
}

std::optional<std::string> Statement::OptionalText(int column) const {
    if (sqlite3_column_type(_stmt, column) == SQLITE_NULL)
        return std::nullopt;
    return Text(column);
}

int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(_stmt, column);
}

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it holds the message, so it
        // is read first and closed afterwards.
        std::string error = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw DatabaseError("cannot open " + path + ": " + error);
    }
    sqlite3_busy_timeout(_db, 5000);
    // WAL with NORMAL sync: every commit survives a killed process; only a power cut can lose
    // the last ones, which a local stand-in can afford for an fsync per request saved.
    Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

Database::~Database() {
    // SQLite will not close a connection that still has unfinalized statements, so the idle ones
    // go first.
    for (auto& [sql, statements] : _idle)
        for (sqlite3_stmt* stmt : statements)
            sqlite3_finalize(stmt);
    sqlite3_close(_db);
}

std::pair<sqlite3_stmt*, const std::string*> Database::Borrow(std::string_view sql) {
    const std::string* key = nullptr;
    {
        std::lock_guard guard(_cacheMutex);
        auto found = _idle.find(sql);
        // A new text gets a cache entry while there are fewer than 512. After that, an unknown
        // text gets a null key and GiveBack finalizes its statement.
        if (found == _idle.end() && _idle.size() < kMaxTexts)
            found = _idle.emplace(std::string(sql), std::vector<sqlite3_stmt*>{}).first;
        if (found != _idle.end()) {
            // Map nodes do not move and entries are not erased, so this pointer stays valid for
            // the life of the Database.
            key = &found->first;
            if (!found->second.empty()) {
                sqlite3_stmt* stmt = found->second.back();
                // Taking it off the list gives it a single user: a second Statement of the same
                // text, made while the first lives, prepares its own.
                found->second.pop_back();
                return {stmt, key};
            }
        }
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw DatabaseError("prepare failed: " + LastError());
    }
    return {stmt, key};
}

void Database::GiveBack(const std::string* sql, sqlite3_stmt* stmt) {
    if (stmt == nullptr)
        return;
    // A reset statement holds no read transaction open and no bound values.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (sql != nullptr) {
        std::lock_guard guard(_cacheMutex);
        auto found = _idle.find(*sql);
        // With five Statements of one text alive at once, the first four returned are kept and the
        // fifth is finalized.
        if (found != _idle.end() && found->second.size() < kMaxIdlePerText) {
            found->second.push_back(stmt);
            return;
        }
    }
    sqlite3_finalize(stmt);
}

void Database::ExecOnce(std::string_view sql) {
    auto lock = Lock();
    if (_schemaRun.contains(sql))
        return;
    Exec(sql);
    // Remembered after Exec succeeds, so a text that threw is run again on the next call.
    _schemaRun.emplace(sql);
}

ContentVersion Database::Version() {
    auto lock = Lock();
    Statement s(*this, "PRAGMA data_version");
    if (!s.Step())
        throw DatabaseError("PRAGMA data_version gave no row");
    // Both numbers are needed: data_version moves for commits of other connections but not for our
    // own, which the total change count covers.
    return ContentVersion{sqlite3_total_changes64(_db), s.Int(0)};
}

int64_t Database::Changes() const {
    return sqlite3_total_changes64(_db);
}

void Database::Exec(std::string_view sql) {
    std::string text(sql);
    char* error = nullptr;
    if (sqlite3_exec(_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

// The lock is taken before the depth is read, since members are initialized in declaration order
// and the depth is guarded by that lock.
Database::Transaction::Transaction(Database& db)
    : _db(db), _lock(db._mutex), _depth(db._transactionDepth) {
    // IMMEDIATE takes the write lock at the start rather than at the first write. Inner levels are
    // named by depth: the second is savepoint t1, the third t2. The counter rises after Exec, so a
    // failed start leaves it unchanged.
    _db.Exec(_depth == 0 ? std::string("BEGIN IMMEDIATE") : "SAVEPOINT t" + std::to_string(_depth));
    ++_db._transactionDepth;
}

Database::Transaction::~Transaction() {
    if (!_open)
        return;
    --_db._transactionDepth;
    // Undoing cannot fail short of a broken connection; a destructor has nobody to tell.
    sqlite3_exec(_db._db,
                 (_depth == 0 ? std::string("ROLLBACK")
                              : "ROLLBACK TO t" + std::to_string(_depth) + "; RELEASE t" +
                                    std::to_string(_depth))
                     .c_str(),
                 nullptr, nullptr, nullptr);
}

void Database::Transaction::Commit() {
    if (!_open)
        throw DatabaseError("transaction ended twice");
    _db.Exec(_depth == 0 ? std::string("COMMIT") : "RELEASE t" + std::to_string(_depth));
    // Cleared after Exec succeeds: if COMMIT throws, the destructor still rolls back and lowers
    // the depth.
    _open = false;
    --_db._transactionDepth;
}

std::string Database::LastError() const {
    return sqlite3_errmsg(_db);
}

}  // namespace devserver
