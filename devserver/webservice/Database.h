// A SQLite connection with prepared statements, for the local backends' own data folder.
// One Database may be used from several threads: callers hold Lock() around a sequence of
// statements that must not interleave. Statements belong to the Database that made them; each
// SQL text is prepared once and its statement reused by the next Statement of the same text.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

class Database;

class Statement {
public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1, as in SQLite.
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, int64_t value);
    Statement& BindNull(int index);
    // True while a row is available; throws devserver::DatabaseError on failure.
    bool Step();
    // Runs to completion; returns the number of rows changed.
    int Run();

    [[nodiscard]] std::string Text(int column) const;
    [[nodiscard]] std::optional<std::string> OptionalText(int column) const;
    [[nodiscard]] int64_t Int(int column) const;

private:
    Database& _db;
    sqlite3_stmt* _stmt = nullptr;
    const std::string* _sql = nullptr;  // the cache's key, or null when not to be kept
};

// Changes whenever the database's content may have changed: rows written through this
// connection, or a commit by another connection to the same file.
struct ContentVersion {
    int64_t ownChanges = -1;
    int64_t dataVersion = -1;
    friend bool operator==(const ContentVersion&, const ContentVersion&) = default;
};

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Database {
public:
    class Transaction;

    // Opens (creating) the file; ":memory:" for a private in-memory database.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Exec(std::string_view sql);
    // Exec for schema texts: each text runs once per connection, later calls do nothing.
    void ExecOnce(std::string_view sql);
    // Read under Lock(), together with what it is to vouch for.
    [[nodiscard]] ContentVersion Version();
    // Rows written on this connection so far (undone ones included): equal counts before and
    // after a piece of work mean it wrote nothing.
    [[nodiscard]] int64_t Changes() const;
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(_mutex); }
    [[nodiscard]] sqlite3* Handle() const { return _db; }
    [[nodiscard]] std::string LastError() const;

private:
    friend class Statement;
    friend class Transaction;

    // A kept statement of that text, or a new one; the key to give it back under (null when
    // the cache is full and the statement is to be finalized).
    std::pair<sqlite3_stmt*, const std::string*> Borrow(std::string_view sql);
    void GiveBack(const std::string* sql, sqlite3_stmt* stmt);

    sqlite3* _db = nullptr;
    std::recursive_mutex _mutex;
    int _transactionDepth = 0;  // under _mutex
    // Idle prepared statements by SQL text. The texts are the code's own, so few; the bounds
    // only guard against texts built at run time.
    static constexpr size_t kMaxTexts = 512;
    static constexpr size_t kMaxIdlePerText = 4;
    std::mutex _cacheMutex;
    std::map<std::string, std::vector<sqlite3_stmt*>, std::less<>> _idle;
    // Schema texts already run on this connection (under _mutex).
    std::set<std::string, std::less<>> _schemaRun;
};

// One unit of work on a Database: the outermost opens a write transaction and inner ones are
// savepoints, so a handler's own unit nests inside its request's. Commit makes it final (for
// an inner one: part of the outer); leaving without Commit undoes it. Holds the database lock
// for its whole life; made and ended on one thread.
class Database::Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Database& _db;
    std::unique_lock<std::recursive_mutex> _lock;
    int _depth;
    bool _open = true;
};

}  // namespace devserver
