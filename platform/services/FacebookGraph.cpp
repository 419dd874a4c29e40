/*
 * Keeps a table from token to user and expiry time, guarded by one mutex. IssueToken fills it, Me
 * looks tokens up, and Revoke or a late Me removes them.
 */
#include "platform/services/FacebookGraph.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "platform/engine/Clock.h"

namespace platform {

LocalFacebookGraph& LocalFacebookGraph::Shared() {
    static LocalFacebookGraph graph;
    return graph;
}

std::string LocalFacebookGraph::IssueToken(FacebookUser user, int64_t lifetimeMs) {
    unsigned char bytes[24];
    // Fails before anything is stored, so no guessable token is ever granted. 24 bytes make 48
    // digits, 52 characters with the prefix.
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no randomness for a Facebook token");
    static const char* digits = "0123456789abcdef";
    std::string token = "EAAL";
    for (unsigned char b : bytes) {
        token += digits[b >> 4];
        token += digits[b & 15];
    }
    std::lock_guard lock(_mutex);
    _grants[token] = Grant{std::move(user), engine::Clock::NowUtcMs() + lifetimeMs};
    return token;
}

void LocalFacebookGraph::Revoke(std::string_view accessToken) {
    std::lock_guard lock(_mutex);
    if (auto it = _grants.find(accessToken); it != _grants.end())
        _grants.erase(it);
}

std::optional<FacebookUser> LocalFacebookGraph::Me(std::string_view accessToken) {
    std::lock_guard lock(_mutex);
    auto it = _grants.find(accessToken);
    if (it == _grants.end())
        return std::nullopt;
    // A token issued at 1000 for 500 ms works at 1499 and is gone at 1500. Expired grants are
    // removed only when asked for.
    if (engine::Clock::NowUtcMs() >= it->second.expiresAtMs) {
        _grants.erase(it);
        return std::nullopt;
    }
    return it->second.user;
}

}  // namespace platform
