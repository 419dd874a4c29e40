// Counts failed logins per account and per address in fixed windows, so that password guessing
// is refused before any hashing once a key has failed too often. A login counts as failed from
// its admission until it succeeds, so that guesses sent in parallel are counted too. I/O thread
// only; owned by the web-service server. The tables are bounded: past the most keys, expired
// windows go first, then the oldest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace devserver {

class LoginThrottle {
public:
    struct Limits {
        int perAccount = 10;
        int perAddress = 30;
        int64_t windowMs = 60'000;
        size_t maxKeys = 50'000;
    };

    explicit LoginThrottle(Limits limits) : _limits(limits) {}

    // Whether a login for the account from the address may be tried now; one that may is
    // counted as failed until Succeeded takes it back.
    [[nodiscard]] bool Admit(const std::string& account, const std::string& address, int64_t nowMs);
    void Succeeded(const std::string& account, const std::string& address, int64_t nowMs);
    // A failed password check outside a login (a password change).
    void Failed(const std::string& account, const std::string& address, int64_t nowMs);

private:
    struct Window {
        int64_t startMs = 0;
        int failures = 0;
    };
    using Table = std::unordered_map<std::string, Window>;

    [[nodiscard]] int Failures(const Table& table, const std::string& key, int64_t nowMs) const;
    void Count(Table& table, const std::string& key, int64_t nowMs);
    void TakeBack(Table& table, const std::string& key, int64_t nowMs);

    Limits _limits;
    Table _accounts;
    Table _addresses;
};

}  // namespace devserver
