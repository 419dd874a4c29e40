// The world chat's one room: who has joined, its last lines (newest first) and each sender's
// last send, in memory only. A line posted is kept and pushed to every member. Owned by the
// web-service server; touched only by the handlers, which run one at a time on its I/O thread.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "devserver/webservice/Router.h"

namespace devserver {

class WebServiceServer;

class WorldChatRoom {
public:
    static constexpr size_t KEPT_LINES = 30;

    std::set<std::string> members;
    std::deque<Json> lines;                     // newest first
    std::map<std::string, int64_t> lastSentMs;  // by sender

    // Keeps the line {"id", "fromId", "message", "when", "who"} and pushes it to the members.
    Json Post(WebServiceServer& server, const std::string& fromId, const std::string& who,
              const std::string& text, int64_t nowMs);

private:
    uint64_t _nextId = 0;
};

}  // namespace devserver
