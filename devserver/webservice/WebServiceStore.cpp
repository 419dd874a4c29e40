/*
 * Keeps the backend's accounts, sessions, configuration records, named values and remembered
 * replies in one SQLite file, and makes and checks the password hashes. Lookups and updates run as
 * prepared statements under the database lock. Session tokens and restore codes are handed out in
 * plain text once and stored only as SHA-256 digests, so a presented one is hashed again and
 * compared. Verify chains the token lookup, which also expires and refreshes sessions, with the
 * account's deleted and ban state. Deleting an account keeps its row under altered login names,
 * and Restore and PasswordHashesForLogin depend on that exact form. Replies are split between this
 * file and an in-memory store by the durable flag.
 */
#include "devserver/webservice/WebServiceStore.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/Clock.h"

namespace devserver {
namespace {

// ReadAccount reads these columns by position, so a column added, removed or moved here needs the
// same change there. restore_hash is left out: only the restore methods touch it.
constexpr const char* kAccountColumns =
    "id, name, chips, gems, device_id, user_name, password_hash, is_admin, banned_until, "
    "ban_message, deleted, new_player, created_at";

// A token's last use is written at most this often.
constexpr int64_t kSessionTouchMs = 60LL * 1000;

// Writes two lower-case digits per byte, high half first: byte 31 becomes "1f". Digests are
// compared as text, so the letter case must stay the same or stored hashes stop matching.
std::string ToHex(const unsigned char* data, size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

// Takes only what ToHex writes: an odd length, an upper-case letter or another character gives
// none. Empty text gives an empty vector, not none, so callers that need a length must check it.
std::optional<std::vector<unsigned char>> FromHex(std::string_view text) {
    if (text.size() % 2)
        return std::nullopt;
    std::vector<unsigned char> out;
    for (size_t i = 0; i < text.size(); i += 2) {
        auto nibble = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            return -1;
        };
        int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // For "1f", hi is 1 and lo is 15, giving 1 * 16 + 15 = 31.
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return out;
}

// No salt is mixed in, because a token must hash to the same 64 characters each time to be found
// by its token_hash key. Passwords go through Pbkdf2 instead.
std::string Sha256Hex(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return ToHex(digest, sizeof digest);
}

std::vector<unsigned char> Pbkdf2(std::string_view password, const std::vector<unsigned char>& salt,
                                  int iterations) {
    // CheckPassword accepts only stored hashes of 32 bytes and compares that many, so the two
    // sizes must change together.
    std::vector<unsigned char> out(32);
    if (!PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                           static_cast<int>(salt.size()), iterations, EVP_sha256(),
                           static_cast<int>(out.size()), out.data()))
        throw std::runtime_error("password hashing failed");
    return out;
}

AccountRecord ReadAccount(const Statement& s) {
    AccountRecord a;
    a.id = s.Text(0);
    a.name = s.Text(1);
    a.chips = s.Int(2);
    a.gems = s.Int(3);
    a.deviceId = s.OptionalText(4);
    a.userName = s.OptionalText(5);
    a.passwordHash = s.Text(6);
    a.isAdmin = s.Int(7) != 0;
    a.bannedUntilMs = s.Int(8);
    a.banMessage = s.Text(9);
    a.deleted = s.Int(10) != 0;
    a.newPlayer = s.Int(11) != 0;
    a.createdAtMs = s.Int(12);
    return a;
}

}  // namespace

// The comma expression creates the data directory before the path reaches the database, since
// SQLite makes a missing file but not a missing directory.
WebServiceStore::WebServiceStore(const std::filesystem::path& dataDir, int passwordIterations)
    : _db((std::filesystem::create_directories(dataDir),
           (dataDir / "webservice.sqlite3").string())),
      _passwordIterations(passwordIterations) {
    _db.Exec(R"sql(
        CREATE TABLE IF NOT EXISTS accounts (
            id TEXT PRIMARY KEY,
            name TEXT NOT NULL,
            chips INTEGER NOT NULL DEFAULT 0,
            gems INTEGER NOT NULL DEFAULT 0,
            device_id TEXT UNIQUE,
            user_name TEXT UNIQUE,
            password_hash TEXT NOT NULL DEFAULT '',
            is_admin INTEGER NOT NULL DEFAULT 0,
            banned_until INTEGER NOT NULL DEFAULT 0,
            ban_message TEXT NOT NULL DEFAULT '',
            deleted INTEGER NOT NULL DEFAULT 0,
            restore_hash TEXT NOT NULL DEFAULT '',
            new_player INTEGER NOT NULL DEFAULT 1,
            created_at INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS sessions (
            token_hash TEXT PRIMARY KEY,
            account_id TEXT NOT NULL REFERENCES accounts(id),
            created_at INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS config (
            short_code TEXT PRIMARY KEY,
            data TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS named_values (
            key TEXT PRIMARY KEY,
            value TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS handled_replies (
            seq INTEGER PRIMARY KEY AUTOINCREMENT,
            account_id TEXT NOT NULL,
            request_id TEXT NOT NULL,
            reply TEXT NOT NULL,
            handled_at INTEGER NOT NULL,
            UNIQUE (account_id, request_id));
        CREATE INDEX IF NOT EXISTS handled_replies_age ON handled_replies (handled_at);
    )sql");
    // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so last_used is added
    // separately. A new database takes the same path, as its sessions table is created without the
    // column too.
    bool hasLastUsed = false;
    {
        // The inner scope ends this reading statement before ALTER TABLE changes the table it
        // looks at.
        Statement columns(_db, "SELECT 1 FROM pragma_table_info('sessions') WHERE name = ?1");
        hasLastUsed = columns.Bind(1, "last_used").Step();
    }
    if (!hasLastUsed)
        _db.Exec("ALTER TABLE sessions ADD COLUMN last_used INTEGER NOT NULL DEFAULT 0");
}

// The column name is pasted into the SQL, so it must come from code and never from a request; only
// the value is bound. The lock is held until the row has been copied into the record.
std::optional<AccountRecord> WebServiceStore::FindAccount(std::string_view where,
                                                          std::string_view value) {
    auto lock = _db.Lock();
    Statement s(_db, std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " +
                         std::string(where) + " = ?1");
    s.Bind(1, value);
    if (!s.Step())
        return std::nullopt;
    return ReadAccount(s);
}

// Still finds a deleted account, with its deleted flag set, so callers must look at the flag as
// Verify does.
std::optional<AccountRecord> WebServiceStore::AccountById(std::string_view id) {
    return FindAccount("id", id);
}

std::optional<AccountRecord> WebServiceStore::AccountByDevice(std::string_view deviceId) {
    return FindAccount("device_id", deviceId);
}

std::optional<AccountRecord> WebServiceStore::AccountByUserName(std::string_view userName) {
    return FindAccount("user_name", userName);
}

// Returns the hash of the live account with this name together with those of deleted accounts that
// had it. For "ann", a deleted account with id "ab12" matches as "deleted:ab12:ann". Several
// deleted accounts may share the name, hence a list. An account without a password contributes an
// empty hash, which CheckPassword refuses.
std::vector<std::string> WebServiceStore::PasswordHashesForLogin(std::string_view userName) {
    auto lock = _db.Lock();
    Statement s(_db,
                "SELECT password_hash FROM accounts WHERE user_name = ?1 OR (deleted = 1 AND "
                "user_name = 'deleted:' || id || ':' || ?1)");
    s.Bind(1, userName);
    std::vector<std::string> hashes;
    while (s.Step())
        hashes.push_back(s.Text(0));
    return hashes;
}

AccountRecord WebServiceStore::CreateAccount(std::optional<std::string> deviceId,
                                             std::optional<std::string> userName,
                                             std::string passwordHash, std::string name) {
    AccountRecord a;
    // Twelve random bytes make an id of 24 hex characters. It contains no colon, so the
    // "deleted:id:" prefix has a clear end.
    a.id = RandomHex(12);
    a.name = std::move(name);
    a.deviceId = std::move(deviceId);
    a.userName = std::move(userName);
    a.passwordHash = std::move(passwordHash);
    a.createdAtMs = engine::Clock::NowUtcMs();
    {
        auto lock = _db.Lock();
        Statement s(_db,
                    "INSERT INTO accounts (id, name, device_id, user_name, password_hash, "
                    "created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        s.Bind(1, a.id).Bind(2, a.name);
        // A missing login must be stored as NULL: a UNIQUE column takes many NULLs, but a second
        // empty string would be refused as a duplicate.
        if (a.deviceId)
            s.Bind(3, *a.deviceId);
        else
            s.BindNull(3);
        if (a.userName)
            s.Bind(4, *a.userName);
        else
            s.BindNull(4);
        s.Bind(5, a.passwordHash).Bind(6, a.createdAtMs);
        s.Run();
    }
    // Called once the row exists and this method's lock is released, so the callback can find the
    // account by its id.
    if (_accountCreated)
        _accountCreated(a);
    return a;
}

// The user name is UNIQUE, so a name held by another account makes the update fail and leaves both
// columns as they were.
void WebServiceStore::SetUserLogin(std::string_view id, std::string_view userName,
                                   std::string_view hash) {
    auto lock = _db.Lock();
    Statement s(_db, "UPDATE accounts SET user_name = ?2, password_hash = ?3 WHERE id = ?1");
    s.Bind(1, id).Bind(2, userName).Bind(3, hash).Run();
}

// Existing sessions stay valid after the change; a caller that wants them gone calls EndSessions
// as well.
void WebServiceStore::SetPasswordHash(std::string_view id, std::string_view hash) {
    auto lock = _db.Lock();
    Statement s(_db, "UPDATE accounts SET password_hash = ?2 WHERE id = ?1");
    s.Bind(1, id).Bind(2, hash).Run();
}

void WebServiceStore::SetName(std::string_view id, std::string_view name) {
    auto lock = _db.Lock();
    Statement s(_db, "UPDATE accounts SET name = ?2 WHERE id = ?1");
    s.Bind(1, id).Bind(2, name).Run();
}

// The ban is an end time in UTC milliseconds, so it lapses by itself, and 0 or a past time lifts
// it. Sessions are not removed: Verify refuses them during the ban and accepts them afterwards if
// they have not idled out.
void WebServiceStore::SetBan(std::string_view id, int64_t untilMs, std::string_view message) {
    auto lock = _db.Lock();
    Statement s(_db, "UPDATE accounts SET banned_until = ?2, ban_message = ?3 WHERE id = ?1");
    s.Bind(1, id).Bind(2, untilMs).Bind(3, message).Run();
}

void WebServiceStore::SetAdmin(std::string_view id, bool isAdmin) {
    auto lock = _db.Lock();
    Statement s(_db, "UPDATE accounts SET is_admin = ?2 WHERE id = ?1");
    s.Bind(1, id).Bind(2, static_cast<int64_t>(isAdmin)).Run();
}

void WebServiceStore::MarkDeleted(std::string_view id, std::string_view restoreCode) {
    // The deletion and the end of the sessions are committed together, so a deleted account is
    // never stored with its sessions still in place.
    Database::Transaction transaction(_db);
    {
        // The device and user name stay with the record for a restore, but move aside so that
        // they can sign up again meanwhile.
        Statement s(_db,
                    "UPDATE accounts SET deleted = 1, restore_hash = ?2, "
                    "device_id = CASE WHEN device_id IS NULL THEN NULL ELSE 'deleted:' || id || "
                    "':' || device_id END, "
                    "user_name = CASE WHEN user_name IS NULL THEN NULL ELSE 'deleted:' || id || "
                    "':' || user_name END WHERE id = ?1 AND deleted = 0");
        // The condition deleted = 0 makes a second call leave the row alone; otherwise the logins
        // would get a second prefix and the first restore code would stop working.
        s.Bind(1, id).Bind(2, Sha256Hex(restoreCode)).Run();
        EndSessions(id);
    }
    transaction.Commit();
}

// False covers an unknown id, an account that is not deleted and a wrong code alike, so the caller
// cannot tell them apart.
bool WebServiceStore::Restore(std::string_view id, std::string_view restoreCode) {
    auto lock = _db.Lock();
    Statement find(_db, "SELECT restore_hash FROM accounts WHERE id = ?1 AND deleted = 1");
    find.Bind(1, id);
    if (!find.Step())
        return false;
    std::string expected = find.Text(0);
    std::string given = Sha256Hex(restoreCode);
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths must match
    // first. Its running time does not show how many leading characters were right.
    if (expected.size() != given.size() ||
        CRYPTO_memcmp(expected.data(), given.data(), given.size()) != 0)
        return false;
    // The logins come back only when nobody took them in the meantime.
    Statement s(_db,
                "UPDATE accounts SET deleted = 0, restore_hash = '', "
                "device_id = CASE WHEN device_id IS NULL THEN NULL ELSE "
                "substr(device_id, length(id) + 10) END, "
                "user_name = CASE WHEN user_name IS NULL THEN NULL ELSE "
                "substr(user_name, length(id) + 10) END WHERE id = ?1");
    try {
        // The prefix is "deleted:" (8), the id and a colon, so length(id) + 9 characters; substr
        // counts from 1, so the login starts at length(id) + 10. With a 24-character id that is
        // position 34.
        s.Bind(1, id).Run();
    } catch (const DatabaseError&) {
        // The failed update changed nothing, so when either login is taken the account returns
        // with both still in their prefixed form.
        Statement plain(_db, "UPDATE accounts SET deleted = 0, restore_hash = '' WHERE id = ?1");
        plain.Bind(1, id).Run();
    }
    return true;
}

// The old code cannot be read back from its hash, so a new one replaces it and the old one stops
// working. None when the id is unknown or the account is not deleted.
std::optional<std::string> WebServiceStore::RenewRestoreCode(std::string_view id) {
    std::string code = RandomHex(8);
    auto lock = _db.Lock();
    Statement s(_db, "UPDATE accounts SET restore_hash = ?2 WHERE id = ?1 AND deleted = 1");
    if (s.Bind(1, id).Bind(2, Sha256Hex(code)).Run() != 1)
        return std::nullopt;
    return code;
}

std::string WebServiceStore::CreateSession(std::string_view accountId) {
    // The caller gets the only plain copy of the token; the table keeps its digest.
    std::string token = RandomHex(32);
    auto lock = _db.Lock();
    Statement s(_db,
                "INSERT INTO sessions (token_hash, account_id, created_at, last_used) "
                "VALUES (?1, ?2, ?3, ?3)");
    s.Bind(1, Sha256Hex(token)).Bind(2, accountId).Bind(3, engine::Clock::NowUtcMs()).Run();
    return token;
}

std::optional<std::string> WebServiceStore::AccountForToken(std::string_view token) {
    if (token.empty())
        return std::nullopt;
    const std::string hash = Sha256Hex(token);
    const int64_t now = engine::Clock::NowUtcMs();
    auto lock = _db.Lock();
    std::string accountId;
    int64_t lastUsed = 0;
    {
        // With two arguments max is SQLite's per-row function, not the aggregate, so an unknown
        // token yields no row at all. It also lets sessions from before last_used was added, where
        // it is 0, count from their creation.
        Statement s(_db,
                    "SELECT account_id, max(last_used, created_at) FROM sessions "
                    "WHERE token_hash = ?1");
        s.Bind(1, hash);
        if (!s.Step())
            return std::nullopt;
        accountId = s.Text(0);
        lastUsed = s.Int(1);
    }
    // An expired session is removed when it is next presented; no sweep here clears those that are
    // never used again.
    if (now - lastUsed > _sessionIdleMs) {
        Statement drop(_db, "DELETE FROM sessions WHERE token_hash = ?1");
        drop.Bind(1, hash).Run();
        return std::nullopt;
    }
    // A token last written 40 seconds ago is not written again, one from 61 seconds ago is. This
    // saves a write on most lookups, and the stored time may lag the real last use by up to a
    // minute.
    if (now - lastUsed > kSessionTouchMs) {
        Statement touch(_db, "UPDATE sessions SET last_used = ?2 WHERE token_hash = ?1");
        touch.Bind(1, hash).Bind(2, now).Run();
    }
    return accountId;
}

void WebServiceStore::EndSessions(std::string_view accountId) {
    auto lock = _db.Lock();
    Statement s(_db, "DELETE FROM sessions WHERE account_id = ?1");
    s.Bind(1, accountId).Run();
}

std::optional<VerifiedAccount> WebServiceStore::Verify(std::string_view token) {
    auto id = AccountForToken(token);
    if (!id)
        return std::nullopt;
    auto account = AccountById(*id);
    // A ban ending exactly now no longer counts. The token lookup above has already refreshed the
    // session, even when the account is then refused.
    if (!account || account->deleted || account->bannedUntilMs > engine::Clock::NowUtcMs())
        return std::nullopt;
    return VerifiedAccount{account->id, account->name, account->chips, account->gems};
}

std::optional<std::string> WebServiceStore::HandledReply(std::string_view accountId,
                                                         std::string_view requestId) {
    // Replies remembered as not durable are only in memory, so that store is asked first and the
    // table second.
    if (auto reply = _readReplies.Find(accountId, requestId, engine::Clock::NowUtcMs()))
        return reply;
    auto lock = _db.Lock();
    Statement s(_db,
                "SELECT reply FROM handled_replies WHERE account_id = ?1 AND request_id = ?2 "
                "AND handled_at >= ?3");
    // Old rows are pruned only when a durable reply is added, so the age is checked here too.
    s.Bind(1, accountId).Bind(2, requestId).Bind(3, engine::Clock::NowUtcMs() - _replyAgeMs);
    if (!s.Step())
        return std::nullopt;
    return s.Text(0);
}

void WebServiceStore::RememberReply(std::string_view accountId, std::string_view requestId,
                                    std::string_view reply, bool durable) {
    const int64_t now = engine::Clock::NowUtcMs();
    // A reply kept only in memory is gone after a restart, and a repeat of its request then counts
    // as new. Durable is for replies whose request must not run twice.
    if (!durable) {
        _readReplies.Put(accountId, requestId, std::string(reply), now);
        return;
    }
    auto lock = _db.Lock();
    Statement add(_db,
                  "INSERT OR REPLACE INTO handled_replies (account_id, request_id, reply, "
                  "handled_at) VALUES (?1, ?2, ?3, ?4)");
    add.Bind(1, accountId).Bind(2, requestId).Bind(3, reply).Bind(4, now).Run();
    // Read under the same lock as the insert, since the value belongs to the connection and
    // another insert would change it.
    const int64_t newest = sqlite3_last_insert_rowid(_db.Handle());
    // Sequence numbers only grow, so the newest `count` rows are those above newest - count.
    Statement byCount(_db, "DELETE FROM handled_replies WHERE seq <= ?1");
    // With newest 10050 and a limit of 10000, rows up to 50 go. A replaced reply takes a new
    // number and leaves a gap, so fewer than the limit may remain. Below the limit the bound is
    // zero or negative and nothing is deleted.
    byCount.Bind(1, newest - static_cast<int64_t>(_maxReplies.load())).Run();
    Statement byAge(_db, "DELETE FROM handled_replies WHERE handled_at < ?1");
    byAge.Bind(1, now - _replyAgeMs).Run();
}

// A lower limit deletes no table rows by itself; the next durable reply does that. A shorter age
// hides older rows from HandledReply at once.
void WebServiceStore::SetReplyRetention(size_t count, int64_t ageMs) {
    _maxReplies = count;
    _replyAgeMs = ageMs;
    _readReplies.SetRetention(count, ageMs);
}

size_t WebServiceStore::HandledReplyCount() {
    const size_t inMemory = _readReplies.Size(engine::Clock::NowUtcMs());
    auto lock = _db.Lock();
    Statement s(_db, "SELECT count(*) FROM handled_replies");
    s.Step();
    return inMemory + static_cast<size_t>(s.Int(0));
}

std::map<std::string, std::string> WebServiceStore::ConfigRecords() {
    auto lock = _db.Lock();
    Statement s(_db, "SELECT short_code, data FROM config ORDER BY short_code");
    std::map<std::string, std::string> out;
    while (s.Step())
        out[s.Text(0)] = s.Text(1);
    return out;
}

// The text is stored as given, without parsing, and replaces the record with the same short code.
void WebServiceStore::SetConfig(std::string_view shortCode, std::string_view json) {
    auto lock = _db.Lock();
    Statement s(_db, "INSERT OR REPLACE INTO config (short_code, data) VALUES (?1, ?2)");
    s.Bind(1, shortCode).Bind(2, json).Run();
}

// None means the key was never set; an empty stored value comes back as an empty string.
std::optional<std::string> WebServiceStore::Value(std::string_view key) {
    auto lock = _db.Lock();
    Statement s(_db, "SELECT value FROM named_values WHERE key = ?1");
    s.Bind(1, key);
    if (!s.Step())
        return std::nullopt;
    return s.Text(0);
}

void WebServiceStore::SetValue(std::string_view key, std::string_view value) {
    auto lock = _db.Lock();
    Statement s(_db, "INSERT OR REPLACE INTO named_values (key, value) VALUES (?1, ?2)");
    s.Bind(1, key).Bind(2, value).Run();
}

// The iteration count and salt travel inside the result, so hashes made under an earlier setting
// still check after it changes. A fresh salt gives the same password a different string each time,
// so hashes must be compared through CheckPassword.
std::string WebServiceStore::HashPassword(std::string_view password) const {
    unsigned char salt[16];
    if (RAND_bytes(salt, sizeof salt) != 1)
        throw std::runtime_error("no randomness");
    std::vector<unsigned char> saltBytes(salt, salt + sizeof salt);
    auto hash = Pbkdf2(password, saltBytes, _passwordIterations);
    return "pbkdf2-sha256$" + std::to_string(_passwordIterations) + "$" + ToHex(salt, sizeof salt) +
           "$" + ToHex(hash.data(), hash.size());
}

bool WebServiceStore::CheckPassword(std::string_view password, std::string_view stored) {
    constexpr std::string_view prefix = "pbkdf2-sha256$";
    if (stored.substr(0, prefix.size()) != prefix)
        return false;
    std::string_view rest = stored.substr(prefix.size());
    auto a = rest.find('$');
    // Searching from npos finds nothing, so a missing first separator makes both positions npos.
    // For a rest of "1000$aa$bb", a is 4 and b is 7, leaving "1000", "aa" and "bb".
    auto b = rest.find('$', a == std::string_view::npos ? a : a + 1);
    if (a == std::string_view::npos || b == std::string_view::npos)
        return false;
    int iterations = 0;
    try {
        // std::stoi throws on text without a leading number and on overflow; either makes the
        // stored hash count as not matching.
        iterations = std::stoi(std::string(rest.substr(0, a)));
    } catch (...) {
        return false;
    }
    auto salt = FromHex(rest.substr(a + 1, b - a - 1));
    auto expected = FromHex(rest.substr(b + 1));
    if (!salt || !expected || iterations <= 0 || expected->size() != 32)
        return false;
    auto actual = Pbkdf2(password, *salt, iterations);
    return CRYPTO_memcmp(actual.data(), expected->data(), actual.size()) == 0;
}

// The result has twice as many characters as bytes asked for. Failure throws rather than returning
// the zero-filled buffer, which would give the same id or token each time.
std::string WebServiceStore::RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no randomness");
    return ToHex(buffer.data(), buffer.size());
}

}  // namespace devserver
