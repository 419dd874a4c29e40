/*
 * Keeps replies in a map for lookup and their keys in a queue for removal, both under one mutex.
 * Put adds to both and then prunes from the front of the queue.
 */
#include "devserver/webservice/ReadReplyCache.h"

namespace devserver {

// Without the separator, "ab" with "c" and "a" with "bc" would share a key.
std::string ReadReplyCache::Key(std::string_view accountId, std::string_view requestId) {
    // Account ids hold no NUL, so the pair maps to one key only.
    std::string key;
    key.reserve(accountId.size() + 1 + requestId.size());
    key.append(accountId).push_back('\0');
    key.append(requestId);
    return key;
}

std::optional<std::string> ReadReplyCache::Find(std::string_view accountId,
                                                std::string_view requestId, int64_t nowMs) {
    std::lock_guard lock(_mutex);
    auto it = _entries.find(Key(accountId, requestId));
    // Age is checked here too, because pruning happens only in Put and Size. A reply exactly at
    // the age limit still counts.
    if (it == _entries.end() || it->second.atMs < nowMs - _maxAgeMs)
        return std::nullopt;
    return it->second.reply;
}

void ReadReplyCache::Put(std::string_view accountId, std::string_view requestId, std::string reply,
                         int64_t nowMs) {
    std::lock_guard lock(_mutex);
    std::string key = Key(accountId, requestId);
    auto [it, added] = _entries.try_emplace(key);
    it->second = Entry{std::move(reply), nowMs};
    if (added)
        _order.push_back(std::move(key));
    Prune(nowMs);
}

// Removes nothing itself: the next Put or Size applies the new limits, while Find uses the new age
// at once.
void ReadReplyCache::SetRetention(size_t count, int64_t ageMs) {
    std::lock_guard lock(_mutex);
    _maxCount = count;
    _maxAgeMs = ageMs;
}

size_t ReadReplyCache::Size(int64_t nowMs) {
    std::lock_guard lock(_mutex);
    Prune(nowMs);
    return _entries.size();
}

// The caller must hold the mutex, which cannot be locked twice. Stops at the first key that is
// within both limits.
void ReadReplyCache::Prune(int64_t nowMs) {
    while (!_order.empty()) {
        auto it = _entries.find(_order.front());
        const bool tooMany = _entries.size() > _maxCount;
        const bool tooOld = it != _entries.end() && it->second.atMs < nowMs - _maxAgeMs;
        if (it != _entries.end() && !tooMany && !tooOld)
            break;
        if (it != _entries.end())
            _entries.erase(it);
        _order.pop_front();
    }
}

}  // namespace devserver
