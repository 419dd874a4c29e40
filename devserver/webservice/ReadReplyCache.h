// Replies to requests that changed nothing in the store and pushed nothing, by account and
// request id, so that a resend gets the first answer again. Such a reply needs no durability
// (after a restart, running the request again gives the same answer), so it stays in memory and
// leaves the store's content version, which the account reply cache keys on, as it was. Bounded
// by count (oldest out first) and age, as the stored replies are. Thread-safe; results are copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace devserver {

class ReadReplyCache {
public:
    [[nodiscard]] std::optional<std::string> Find(std::string_view accountId,
                                                  std::string_view requestId, int64_t nowMs);
    void Put(std::string_view accountId, std::string_view requestId, std::string reply,
             int64_t nowMs);
    void SetRetention(size_t count, int64_t ageMs);
    // The replies still held at nowMs.
    [[nodiscard]] size_t Size(int64_t nowMs);

private:
    struct Entry {
        std::string reply;
        int64_t atMs = 0;
    };
    static std::string Key(std::string_view accountId, std::string_view requestId);
    void Prune(int64_t nowMs);

    std::mutex _mutex;
    size_t _maxCount = 10000;
    int64_t _maxAgeMs = 3600LL * 1000;
    std::unordered_map<std::string, Entry> _entries;
    std::deque<std::string> _order;  // keys, oldest first; a replaced key keeps its first place
};

}  // namespace devserver
