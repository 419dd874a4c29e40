// The local web-service backend's records in SQLite: accounts, sessions, handled request ids,
// configuration records and small named values. Thread-safe (the server's I/O thread and the
// realtime server's session checks both use it). Results are copies owned by the caller.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/SessionVerifier.h"
#include "devserver/webservice/AccountReplyCache.h"
#include "devserver/webservice/Database.h"
#include "devserver/webservice/ReadReplyCache.h"

namespace devserver {

struct AccountRecord {
    std::string id;
    std::string name;
    int64_t chips = 0;
    int64_t gems = 0;
    std::optional<std::string> deviceId;
    std::optional<std::string> userName;
    std::string passwordHash;  // empty: no password login
    bool isAdmin = false;
    int64_t bannedUntilMs = 0;
    std::string banMessage;
    bool deleted = false;
    bool newPlayer = true;
    int64_t createdAtMs = 0;
};

class WebServiceStore : public SessionVerifier {
public:
    // Opens or creates <dataDir>/webservice.sqlite3 (the folder is created when missing).
    explicit WebServiceStore(const std::filesystem::path& dataDir, int passwordIterations = 100000);

    // Accounts.
    std::optional<AccountRecord> AccountById(std::string_view id);
    std::optional<AccountRecord> AccountByDevice(std::string_view deviceId);
    std::optional<AccountRecord> AccountByUserName(std::string_view userName);
    // The password hashes a login of this user name may be checked against: its account's and
    // a removed account's that held the name.
    std::vector<std::string> PasswordHashesForLogin(std::string_view userName);
    AccountRecord CreateAccount(std::optional<std::string> deviceId,
                                std::optional<std::string> userName, std::string passwordHash,
                                std::string name);
    // Runs after each new account is stored, outside the database lock. Set before serving.
    void SetAccountCreatedHook(std::function<void(const AccountRecord&)> hook) {
        _accountCreated = std::move(hook);
    }
    void SetUserLogin(std::string_view id, std::string_view userName, std::string_view hash);
    void SetPasswordHash(std::string_view id, std::string_view hash);
    void SetName(std::string_view id, std::string_view name);
    void SetBan(std::string_view id, int64_t untilMs, std::string_view message);
    void SetAdmin(std::string_view id, bool isAdmin);
    // Marks the account deleted, frees its device and user name for new accounts and ends its
    // sessions; a restore with the code (kept only as a hash) brings it back.
    void MarkDeleted(std::string_view id, std::string_view restoreCode);
    bool Restore(std::string_view id, std::string_view restoreCode);
    // A fresh restore code for a deleted account (the old one stops working); none when the
    // account is not deleted.
    std::optional<std::string> RenewRestoreCode(std::string_view id);

    // Sessions: opaque random tokens. A token unused for the idle period is gone; a password
    // change ends every token of the account.
    std::string CreateSession(std::string_view accountId);
    std::optional<std::string> AccountForToken(std::string_view token);
    void SetSessionIdlePeriod(int64_t ms) { _sessionIdleMs = ms; }
    void EndSessions(std::string_view accountId);
    std::optional<VerifiedAccount> Verify(std::string_view token) override;

    // Replies already sent, by account and request id, so a repeated request is not run twice.
    // The reply of a request with an effect is kept in SQLite, so that the server remembers it
    // in the same transaction as the effect; one without (`durable` false) only in memory. At
    // most `count` of each, none older than `ageMs`.
    std::optional<std::string> HandledReply(std::string_view accountId, std::string_view requestId);
    void RememberReply(std::string_view accountId, std::string_view requestId,
                       std::string_view reply, bool durable = true);
    void SetReplyRetention(size_t count, int64_t ageMs);
    [[nodiscard]] size_t HandledReplyCount();

    // Configuration records by short code (JSON text), and named values.
    std::map<std::string, std::string> ConfigRecords();
    void SetConfig(std::string_view shortCode, std::string_view json);
    std::optional<std::string> Value(std::string_view key);
    void SetValue(std::string_view key, std::string_view value);

    // Passwords: salted PBKDF2-HMAC-SHA256, compared in constant time.
    [[nodiscard]] std::string HashPassword(std::string_view password) const;
    [[nodiscard]] static bool CheckPassword(std::string_view password, std::string_view stored);
    [[nodiscard]] static std::string RandomHex(size_t bytes);

    Database& Db() { return _db; }
    AccountReplyCache& AccountReplies() { return _accountReplies; }

private:
    std::optional<AccountRecord> FindAccount(std::string_view where, std::string_view value);

    std::function<void(const AccountRecord&)> _accountCreated;

    Database _db;
    AccountReplyCache _accountReplies;
    ReadReplyCache _readReplies;
    int _passwordIterations;
    std::atomic<int64_t> _sessionIdleMs{30LL * 24 * 3600 * 1000};
    std::atomic<size_t> _maxReplies{10000};
    std::atomic<int64_t> _replyAgeMs{3600LL * 1000};
};

}  // namespace devserver
