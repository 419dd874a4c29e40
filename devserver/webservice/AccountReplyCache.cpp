/*
 * Holds replies for a single content version at a time, so one comparison in Find rules out the
 * whole map when the store has moved on.
 */
#include "devserver/webservice/AccountReplyCache.h"

namespace devserver {

std::optional<nlohmann::ordered_json> AccountReplyCache::Find(std::string_view accountId,
                                                              const ContentVersion& now) {
    std::lock_guard lock(_mutex);
    if (now != _version)
        return std::nullopt;
    auto found = _accounts.find(accountId);
    if (found == _accounts.end())
        return std::nullopt;
    return found->second;
}

void AccountReplyCache::Put(std::string_view accountId, const ContentVersion& builtAt,
                            const nlohmann::ordered_json& data) {
    std::lock_guard lock(_mutex);
    // A full cache is emptied whole, with no eviction of single entries; that keeps it at 1024 at
    // most.
    if (builtAt != _version || _accounts.size() >= kMaxAccounts) {
        _accounts.clear();
        _version = builtAt;
    }
    _accounts.insert_or_assign(std::string(accountId), data);
}

}  // namespace devserver
