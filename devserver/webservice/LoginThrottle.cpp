/*
 * Admits or refuses logins from two tables of failure windows, one keyed by account and one by
 * address. Admit reads both before it writes either, so a refused attempt is counted nowhere and
 * does not prolong the refusal. An admitted one is counted in both at once, and Succeeded has to
 * be called with the same keys to take that count back.
 */
#include "devserver/webservice/LoginThrottle.h"

#include <algorithm>

namespace devserver {

bool LoginThrottle::Admit(const std::string& account, const std::string& address, int64_t nowMs) {
    if (Failures(_accounts, account, nowMs) >= _limits.perAccount ||
        Failures(_addresses, address, nowMs) >= _limits.perAddress)
        return false;
    Failed(account, address, nowMs);
    return true;
}

void LoginThrottle::Succeeded(const std::string& account, const std::string& address,
                              int64_t nowMs) {
    TakeBack(_accounts, account, nowMs);
    TakeBack(_addresses, address, nowMs);
}

void LoginThrottle::TakeBack(Table& table, const std::string& key, int64_t nowMs) {
    auto it = table.find(key);
    // A window that has run out since the admission is left alone, as Failures already reads it as
    // 0.
    if (it != table.end() && nowMs - it->second.startMs < _limits.windowMs &&
        it->second.failures > 0)
        --it->second.failures;
}

void LoginThrottle::Failed(const std::string& account, const std::string& address, int64_t nowMs) {
    Count(_accounts, account, nowMs);
    Count(_addresses, address, nowMs);
}

int LoginThrottle::Failures(const Table& table, const std::string& key, int64_t nowMs) const {
    auto it = table.find(key);
    if (it == table.end() || nowMs - it->second.startMs >= _limits.windowMs)
        return 0;
    return it->second.failures;
}

void LoginThrottle::Count(Table& table, const std::string& key, int64_t nowMs) {
    // A key already present needs no room, so only a new one can push others out.
    if (!table.contains(key) && table.size() >= _limits.maxKeys) {
        std::erase_if(table, [&](const auto& entry) {
            return nowMs - entry.second.startMs >= _limits.windowMs;
        });
        if (table.size() >= _limits.maxKeys) {
            auto oldest = std::min_element(
                table.begin(), table.end(),
                [](const auto& a, const auto& b) { return a.second.startMs < b.second.startMs; });
            table.erase(oldest);
        }
    }
    // A new key has startMs 0, so once the clock is at least windowMs the check below opens its
    // window at nowMs. A window of 60000 ms begun at 1000 ends at 61000, however many failures
    // fall in it.
    Window& window = table[key];
    if (nowMs - window.startMs >= _limits.windowMs)
        window = Window{nowMs, 0};
    ++window.failures;
}

}  // namespace devserver
