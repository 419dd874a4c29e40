// The account data of recent account_get replies, kept with the store's content version it was
// built at and handed out only while the store still holds that version, so a cached reply never
// shows a change it missed. Bounded in count. Thread-safe; results are copies.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/webservice/Database.h"

namespace devserver {

class AccountReplyCache {
public:
    // The data built for the account at that version, or none.
    [[nodiscard]] std::optional<nlohmann::ordered_json> Find(std::string_view accountId,
                                                             const ContentVersion& now);
    void Put(std::string_view accountId, const ContentVersion& builtAt,
             const nlohmann::ordered_json& data);

private:
    static constexpr size_t kMaxAccounts = 1024;

    std::mutex _mutex;
    // Every entry was built at _version; a new version empties the cache.
    ContentVersion _version;
    std::map<std::string, nlohmann::ordered_json, std::less<>> _accounts;
};

}  // namespace devserver
