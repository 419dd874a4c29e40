/*
 * Keeps typed values in one SQLite table, each row holding a key, a kind number and the value. The
 * setters go through Write, which stores the kind beside the value; the getters compare that kind
 * before they read the value. Open prepares the connection for all of them and replaces a damaged
 * file once. _mutex is held for the whole of each read, write or delete, so statements and error
 * texts on the shared connection do not mix; InstanceMutex guards only the process-wide slot.
 */
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/engine/Error.h"
#include "platform/engine/Log.h"
#include "platform/prefs/DataFolder.h"

namespace platform {

// One prepared statement, finalised on every path out of the call that made it.
struct PreferenceStore::Statement {
    // A failed prepare leaves stmt null, and users of the statement test for that before stepping.
    // Finalising a null statement does nothing, so the destructor needs no test.
    Statement(sqlite3* db, const char* sql) : db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call. The
    // length is passed explicitly because a view has no terminating NUL.
    void BindText(int index, std::string_view text) {
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }

    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

namespace {

// The value column has no declared type, so SQLite stores what was bound without converting it.
// The statement runs at every open and leaves an existing table alone.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value NOT NULL) WITHOUT ROWID";

// Takes the raw number because Kind is private to the class and a file may hold a number outside
// it. The cases must stay in step with the values of Kind.
const char* KindName(int kind) {
    switch (kind) {
        case 0:
            return "an integer";
        case 1:
            return "a float";
        case 2:
            return "a string";
        default:
            return "an unknown kind";
    }
}

std::unique_ptr<PreferenceStore>& InstanceSlot() {
    static std::unique_ptr<PreferenceStore> instance;
    return instance;
}

std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
}

// Extended result codes carry the primary code in their low byte: 267 & 0xff is 11,
// SQLITE_CORRUPT. Other failures, such as a locked or unreadable file, must not cause the file to
// be moved away.
bool IsNotAStore(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

// If Open throws, the destructor does not run; Open therefore closes the handle itself before it
// throws.
PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file)) {
    Open();
}

PreferenceStore::~PreferenceStore() {
    Close();
}

void PreferenceStore::Close() {
    if (_db != nullptr) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

void PreferenceStore::Open() {
    // Only the first attempt can move the file aside and continue; the second one returns or
    // throws, so a file that stays bad cannot cause an endless loop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int code = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
        if (code == SQLITE_OK) {
            sqlite3_extended_result_codes(_db, 1);
            // Waits up to 2000 ms for a lock held by another connection before a statement fails
            // as busy.
            sqlite3_busy_timeout(_db, 2000);
            // WAL with a sync at every commit: a write that returned is on disk.
            code = sqlite3_exec(_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr,
                                nullptr, nullptr);
            if (code == SQLITE_OK) {
                // SQLite reads the file lazily, so a foreign file can open without error and be
                // noticed only by these first statements. Their code is therefore judged below
                // together with that of the open.
                code = sqlite3_exec(_db, kSchema, nullptr, nullptr, nullptr);
            }
            if (code == SQLITE_OK) {
                return;
            }
        }
        // The text is copied before Close because it belongs to the handle. SQLite usually
        // supplies a handle even when opening failed, and that one must be closed too.
        std::string message = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        Close();
        if (attempt == 0 && IsNotAStore(code)) {
            std::filesystem::path aside = _file;
            // Appends to the file name and adds no path separator: prefs.sqlite becomes
            // prefs.sqlite.corrupt. A file already there from an earlier time is replaced.
            aside += ".corrupt";
            std::error_code error;
            std::filesystem::rename(_file, aside, error);
            // The log and shared-memory files belong to the database just moved; left here, they
            // would lie beside the new one under its name.
            std::filesystem::remove(_file.string() + "-wal", error);
            std::filesystem::remove(_file.string() + "-shm", error);
            engine::Log::Error("PreferenceStore: " + _file.string() +
                               " is not a preference store (" + message + "); moved to " +
                               aside.string() + ", starting empty");
            continue;
        }
        throw engine::Error("PreferenceStore: cannot open " + _file.string() + ": " + message);
    }
}

PreferenceStore& PreferenceStore::Instance() {
    std::lock_guard lock(InstanceMutex());
    auto& slot = InstanceSlot();
    if (!slot) {
        auto folder = DataFolder::Ensure(DataFolder::Path());
        slot = std::make_unique<PreferenceStore>(folder / "prefs.sqlite");
    }
    return *slot;
}

void PreferenceStore::UseFile(const std::filesystem::path& file) {
    std::lock_guard lock(InstanceMutex());
    auto& slot = InstanceSlot();
    // The old store is closed before the new one opens, so the two never hold the same file at
    // once. If the new one throws, the slot stays empty and the next Instance() opens the default
    // file.
    slot.reset();
    slot = std::make_unique<PreferenceStore>(file);
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
    std::lock_guard lock(_mutex);
    Statement query(_db, "SELECT kind, value FROM prefs WHERE key = ?1");
    query.BindText(1, key);
    // A failed prepare or step ends here like a missing key: the caller gets the fallback and
    // nothing is logged.
    if (query.stmt == nullptr || sqlite3_step(query.stmt) != SQLITE_ROW) {
        return fallback;
    }
    int kind = sqlite3_column_int(query.stmt, 0);
    if (kind != static_cast<int>(Kind::Int)) {
        engine::Log::Warning("PreferenceStore: key '" + std::string(key) + "' holds " +
                             KindName(kind) + ", not an integer");
        return fallback;
    }
    // SetInt binds 32-bit values only, so narrowing a value it wrote loses nothing.
    return static_cast<int32_t>(sqlite3_column_int64(query.stmt, 1));
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    std::lock_guard lock(_mutex);
    Statement query(_db, "SELECT kind, value FROM prefs WHERE key = ?1");
    query.BindText(1, key);
    if (query.stmt == nullptr || sqlite3_step(query.stmt) != SQLITE_ROW) {
        return fallback;
    }
    int kind = sqlite3_column_int(query.stmt, 0);
    if (kind != static_cast<int>(Kind::Float)) {
        engine::Log::Warning("PreferenceStore: key '" + std::string(key) + "' holds " +
                             KindName(kind) + ", not a float");
        return fallback;
    }
    // SetFloat widened the value to double, which is exact, so the cast back gives the same float.
    return static_cast<float>(sqlite3_column_double(query.stmt, 1));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(_mutex);
    Statement query(_db, "SELECT kind, value FROM prefs WHERE key = ?1");
    query.BindText(1, key);
    if (query.stmt == nullptr || sqlite3_step(query.stmt) != SQLITE_ROW) {
        return std::string(fallback);
    }
    int kind = sqlite3_column_int(query.stmt, 0);
    if (kind != static_cast<int>(Kind::String)) {
        engine::Log::Warning("PreferenceStore: key '" + std::string(key) + "' holds " +
                             KindName(kind) + ", not a string");
        return std::string(fallback);
    }
    const auto* text = static_cast<const char*>(sqlite3_column_blob(query.stmt, 1));
    int size = sqlite3_column_bytes(query.stmt, 1);
    // SQLite returns a null pointer for a blob of length zero. The key exists in that case, so the
    // result is an empty string and not the fallback.
    return text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// Binds key and kind itself and leaves parameter 3, the value, to bind. That callback runs with
// _mutex held, so it must not call back into the store: the mutex is not recursive.
bool PreferenceStore::Write(std::string_view key, Kind kind,
                            const std::function<void(Statement&)>& bind) {
    std::lock_guard lock(_mutex);
    Statement write(_db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    if (write.stmt != nullptr) {
        write.BindText(1, key);
        sqlite3_bind_int(write.stmt, 2, static_cast<int>(kind));
        bind(write);
        if (sqlite3_step(write.stmt) == SQLITE_DONE) {
            return true;
        }
    }
    // Read while the lock is still held, so the message belongs to this call and not to another
    // thread's statement.
    engine::Log::Error("PreferenceStore: cannot write key '" + std::string(key) +
                       "': " + sqlite3_errmsg(_db));
    return false;
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
    return Write(key, Kind::Int, [value](Statement& s) { sqlite3_bind_int64(s.stmt, 3, value); });
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    return Write(key, Kind::Float, [value](Statement& s) {
        sqlite3_bind_double(s.stmt, 3, static_cast<double>(value));
    });
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // Stored as a blob so that any byte, NUL included, comes back unchanged.
    return Write(key, Kind::String, [value](Statement& s) {
        sqlite3_bind_blob(s.stmt, 3, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
    });
}

// True for a key of any kind, so a typed getter may still return its fallback. A failed query
// counts as absent.
bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    Statement query(_db, "SELECT 1 FROM prefs WHERE key = ?1");
    query.BindText(1, key);
    return query.stmt != nullptr && sqlite3_step(query.stmt) == SQLITE_ROW;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    Statement remove(_db, "DELETE FROM prefs WHERE key = ?1");
    remove.BindText(1, key);
    // Deleting a key that does not exist also ends in SQLITE_DONE and so returns true.
    if (remove.stmt != nullptr && sqlite3_step(remove.stmt) == SQLITE_DONE) {
        return true;
    }
    engine::Log::Error("PreferenceStore: cannot delete key '" + std::string(key) +
                       "': " + sqlite3_errmsg(_db));
    return false;
}

bool PreferenceStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    if (sqlite3_exec(_db, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK) {
        return true;
    }
    engine::Log::Error(std::string("PreferenceStore: cannot delete all keys: ") +
                       sqlite3_errmsg(_db));
    return false;
}

void PreferenceStore::Save() {
    std::lock_guard lock(_mutex);
    // TRUNCATE also empties the log, which would otherwise keep the frames of replaced values.
    sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

}  // namespace platform
