#include "devserver/webservice/Database.h"

namespace devserver {

Statement::Statement(Database& db, std::string_view sql) : _db(db) {
    if (sqlite3_prepare_v2(db.Handle(), sql.data(), static_cast<int>(sql.size()), &_stmt,
                           nullptr) != SQLITE_OK)
        throw DatabaseError("prepare failed: " + db.LastError());
}

Statement::~Statement() {
    sqlite3_finalize(_stmt);
}

Statement& Statement::Bind(int index, std::string_view text) {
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
    throw DatabaseError("statement failed: " + _db.LastError());
}

int Statement::Run() {
    while (Step()) {
    }
    return sqlite3_changes(_db.Handle());
}

std::string Statement::Text(int column) const {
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
    sqlite3_close(_db);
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

std::string Database::LastError() const {
    return sqlite3_errmsg(_db);
}

}  // namespace devserver
